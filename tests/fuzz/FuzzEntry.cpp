// The libFuzzer entry of one target; VANTOREL_FUZZ_TARGET names the function in FuzzTargets.

#include "fuzz/FuzzTargets.h"

#include <QtGlobal>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    // The readers warn about every broken file; a fuzzer makes millions of them.
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzTargets::VANTOREL_FUZZ_TARGET(QByteArrayView(reinterpret_cast<const char*>(data), qsizetype(size)));
    return 0;
}
