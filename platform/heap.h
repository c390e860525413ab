// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The C heap's behaviour for a program that runs for days. On a C library
// without this control the call does nothing.

// From now on every allocation of 256 KB or more gets a mapping of its own,
// which goes back to the system when it is freed. Call once, first thing in
// main(), before anything large has been allocated.
void KeepLargeBlocksMapped();

// Hands the free memory at the top of every heap (the workers' ones too)
// back to the system: after a big result has been dropped.
void GiveBackFreeMemory();
