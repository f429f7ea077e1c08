// libFuzzer target: every input is read as the definition of a throwaway form, the way the
// program reads its own, on the offscreen platform. A definition is either rejected with an
// EReadError that names the form, or accepted, scaled to another screen, shown, arranged,
// painted and hidden. Anything else (a crash, another exception, a
// sanitizer report, a leak, an input taking over a second) is a fault of ours.
#include "components/core/Exception.h"
#include "components/core/Form.h"
#include "components/core/Guard.h"
#include "components/reader/FormReader.h"
#include "tests/components/reader/fuzz/FuzzTarget.h"
#include "tests/components/reader/fuzz/FuzzForm.h"

#include <cstddef>
#include <cstdint>
#include <memory>

extern "C" int LLVMFuzzerInitialize(int* /*argc*/, char*** /*argv*/)
{
    FuzzTarget::Start("FormReaderFuzz");
    // An exception that escapes a guarded handler while the form is shown is a fault too: an
    // accepted definition must give a form that works.
    SetExceptionHandler([](const Exception& exception) { FuzzTarget::Fault("exception while the form was shown", exception.Message()); });

    // The first window of a process loads fonts and platform plugins, which takes longer than the
    // time an input is allowed; that happens here, before the first input.
    TForm warmUp(nullptr);
    FormReader::ReadFrom(warmUp, R"({"class": "TForm", "name": "WarmUp", "children": [
        {"class": "TLabel", "name": "Label1", "settings": [["Caption", "로그 통계 0"]]}]})");
    warmUp.Show();
    QCoreApplication::processEvents();
    warmUp.Hide();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray definition = FuzzTarget::Input(data, size);
    auto form = std::make_unique<TFuzzForm>(nullptr);
    try {
        FormReader::ReadFrom(*form, definition);
        // A screen of another resolution and text height.
        FormReader::ScaleToScreen(*form, 120, 16);
    } catch (const EReadError& error) {
        if (!error.Message().startsWith(QStringLiteral("Error reading TFuzzForm")))
            FuzzTarget::Fault("a rejection that does not name the form", error.Message());
        if (form->Loading())
            FuzzTarget::Fault("a rejected form still loading", error.Message());
        return 0;
    }

    // Accepted: the window itself.
    form->Show();
    QCoreApplication::processEvents();
    form->Hide();
    QCoreApplication::processEvents();
    return 0;
}
