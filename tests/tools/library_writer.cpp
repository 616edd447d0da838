// Saves LibrarySnapshot::make(n), make(n + 1), ... to the given file until it is killed.
// Prints "ready" once the first save is complete, so the crash test kills it mid-loop.

#include "Core/LibraryDisk.h"
#include "Core/LibraryError.h"
#include "tools/LibrarySnapshot.h"

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: library_writer <file> <first number>\n");
        return 2;
    }
    const LibraryDisk disk(QString::fromLocal8Bit(argv[1]));
    for (qint64 n = std::atoll(argv[2]);; ++n) {
        try {
            disk.write(LibrarySnapshot::make(n));
        } catch (const LibraryError& error) {
            std::fprintf(stderr, "%s\n", error.what());
            return 1;
        }
        if (n == std::atoll(argv[2])) {
            std::printf("ready\n");
            std::fflush(stdout);
        }
    }
}
