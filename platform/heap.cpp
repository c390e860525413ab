// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/heap.h"

// Any C library header tells which library this is.
#include <cstdlib>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace {

constexpr int MappedBlockBytes = 256 * 1024;

}  // namespace

void KeepLargeBlocksMapped()
{
#if defined(__GLIBC__)
    // Left alone, glibc raises its mmap threshold after the first large block
    // is freed and serves later ones from the heap, where freed blocks stay
    // resident between live ones.
    mallopt(M_MMAP_THRESHOLD, MappedBlockBytes);
#endif
}

void GiveBackFreeMemory()
{
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}
