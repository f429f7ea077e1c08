// libFuzzer target: every definition the reader accepts is written, read back and written again,
// on the offscreen platform, and the two texts must be the same: the writer stores nothing the
// reader would take differently, and leaves out nothing that a read back would need. A written
// definition that the reader refuses, a writer that fails on an accepted definition, a crash, a
// sanitizer report or a leak is a fault of ours.
#include "components/core/Exception.h"
#include "components/reader/FormReader.h"
#include "components/reader/FormWriter.h"
#include "tests/components/reader/fuzz/FuzzTarget.h"
#include "tests/components/reader/fuzz/FuzzForm.h"

#include <cstddef>
#include <cstdint>
#include <memory>

extern "C" int LLVMFuzzerInitialize(int* /*argc*/, char*** /*argv*/)
{
    FuzzTarget::Start("FormRoundTripFuzz");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray definition = FuzzTarget::Input(data, size);
    auto form = std::make_unique<TFuzzForm>(nullptr);
    try {
        FormReader::ReadFrom(*form, definition);
    } catch (const EReadError&) {
        return 0;
    }

    QByteArray written;
    try {
        written = FormWriter::Write(*form, FormWriter::RootClass::AsIs);
    } catch (const Exception& exception) {
        FuzzTarget::Fault("an accepted definition cannot be written", exception.Message());
    }
    auto readBack = std::make_unique<TFuzzForm>(nullptr);
    try {
        FormReader::ReadFrom(*readBack, written);
    } catch (const EReadError& error) {
        FuzzTarget::Fault("what was written is refused", error.Message() + QLatin1Char('\n') + QString::fromUtf8(written));
    }
    const QByteArray writtenAgain = FormWriter::Write(*readBack, FormWriter::RootClass::AsIs);
    if (writtenAgain != written)
        FuzzTarget::Fault("written again differently", QString::fromUtf8(written + "\n---\n" + writtenAgain));
    return 0;
}
