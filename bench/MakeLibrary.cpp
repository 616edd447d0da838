// make-library COUNT FILE: writes a library of COUNT shortcuts (the start-up benchmark's) to
// FILE, for profiling the program by hand with a large library.
#include "Core/LibraryDisk.h"
#include "Core/LibraryError.h"
#include "support/LargeLibrary.h"

#include <QCoreApplication>

#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    bool isNumber = false;
    const int count = arguments.value(1).toInt(&isNumber);
    if (arguments.size() != 3 || !isNumber || count < 0) {
        std::fputs("usage: make-library COUNT FILE\n", stderr);
        return 2;
    }
    try {
        LibraryDisk(arguments[2]).write(LargeLibrary::make(count));
    } catch (const LibraryError& error) {
        std::fprintf(stderr, "make-library: %s\n", error.what());
        return 1;
    }
    return 0;
}
