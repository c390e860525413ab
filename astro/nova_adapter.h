#pragma once
// The one place that talks to libnova (filled in by the astronomy core).
