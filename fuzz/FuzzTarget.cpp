// One libFuzzer target; ORNIVEL_FUZZ_TARGET names the decoder family it feeds (FuzzInputs.h).
#include "fuzz/FuzzInputs.h"

#include <QCoreApplication>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    static QCoreApplication app(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    ornivel::fuzz::run(QStringLiteral(ORNIVEL_FUZZ_TARGET),
                       QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)));
    return 0;
}
