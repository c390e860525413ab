#pragma once
// STUB: the degrees/minutes/seconds block shared by the two station dialogs.
