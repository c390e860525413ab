// SPDX-License-Identifier: GPL-3.0-or-later
// The heap setting a long-running program relies on: large blocks freed
// between live ones really leave the resident set.

#include <cstdlib>
#include <cstring>
#include <fstream>

#include <unistd.h>

#include <QTest>

#include "platform/heap.h"

namespace {

// Resident size of this process in KB, from /proc.
long ResidentKb()
{
    std::ifstream statm("/proc/self/statm");
    long pages = 0;
    long resident = 0;
    statm >> pages >> resident;
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

// The compiler may drop a block that is never read; these make it stay.
void Keep(void* block)
{
    asm volatile("" : : "r"(block) : "memory");
}

void Release(void* block)
{
    Keep(block);
    std::free(block);
}

}  // namespace

class TestHeap : public QObject {
    Q_OBJECT

private slots:
    void largeBlocksReturnWhenFreed();
};

void TestHeap::largeBlocksReturnWhenFreed()
{
#if defined(__SANITIZE_ADDRESS__)
    QSKIP("the sanitizer's allocator replaces the C heap this sets up");
#endif
    KeepLargeBlocksMapped();
    // Left alone, glibc would serve these blocks from the heap once the first
    // one has been freed; each is held in place by a live block after it, as
    // the texts and tables made between two map pictures hold them.
    constexpr int Blocks = 8;
    constexpr size_t BlockBytes = 1024 * 1024;
    constexpr size_t PinBytes = 100 * 1024;
    Release(std::malloc(BlockBytes));
    void* blocks[Blocks];
    void* pins[Blocks];
    for (int i = 0; i < Blocks; ++i) {
        blocks[i] = std::malloc(BlockBytes);
        std::memset(blocks[i], 0x5a, BlockBytes);
        Keep(blocks[i]);
        pins[i] = std::malloc(PinBytes);
        Keep(pins[i]);
    }
    const long before = ResidentKb();
    for (void* block : blocks)
        std::free(block);
    const long after = ResidentKb();
    for (void* pin : pins)
        std::free(pin);

    const long expectedKb = Blocks * BlockBytes / 1024;
    const long returnedKb = before - after;
    QVERIFY2(returnedKb >= expectedKb * 9 / 10,
             qPrintable(QString("expected about %1 KB returned, got %2 KB (difference %3 KB; resident %4 -> %5 KB)")
                            .arg(expectedKb)
                            .arg(returnedKb)
                            .arg(expectedKb - returnedKb)
                            .arg(before)
                            .arg(after)));
}

QTEST_APPLESS_MAIN(TestHeap)
#include "test_heap.moc"
