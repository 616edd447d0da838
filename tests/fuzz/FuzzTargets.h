#pragma once

#include <QByteArrayView>

// Every reader that takes data from outside, as the program reaches it: the settings file, an
// application's Info.plist and its InfoPlist.strings, and the library file. The fuzzers
// (fuzz_*.cpp, built with clang's libFuzzer) and the regression test (tst_FuzzRegressions)
// call the same functions.
//
// Each gives how many values the reader took from the data (settings, dictionary entries,
// localized strings, shortcuts), -1 for a library file that is refused. A property list that
// libplist parses is also checked against the nesting it may have: a deeper tree stops the
// process, so that the fuzzer reports the input.
namespace FuzzTargets {

qsizetype settingsFile(QByteArrayView data);
qsizetype infoPlist(QByteArrayView data);
qsizetype infoPlistStrings(QByteArrayView data);
qsizetype libraryFile(QByteArrayView data);

} // namespace FuzzTargets
