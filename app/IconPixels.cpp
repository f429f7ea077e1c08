// Build tool: writes a picture's pixels raw, 8-bit RGBA row by row without padding, as the
// program keeps its window icon (see TApplication::LoadIcon).
//
//   icon_pixels SOURCE.png OUTPUT.rgba
#include <QFile>
#include <QImage>
#include <QString>

#include <cstdio>

int main(int argc, char* argv[])
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s SOURCE.png OUTPUT.rgba\n", argv[0]);
        return 2;
    }
    const QImage image = QImage(QString::fromLocal8Bit(argv[1])).convertToFormat(QImage::Format_RGBA8888);
    if (image.isNull()) {
        std::fprintf(stderr, "icon_pixels: cannot read %s\n", argv[1]);
        return 1;
    }
    QFile output(QString::fromLocal8Bit(argv[2]));
    bool written = output.open(QIODevice::WriteOnly | QIODevice::Truncate);
    // Row by row: a QImage pads its lines to whole 32-bit words, which RGBA lines already are,
    // but the raw file must not depend on that.
    const qsizetype rowBytes = qsizetype{image.width()} * 4;
    for (int y = 0; written && y < image.height(); ++y)
        written = output.write(reinterpret_cast<const char*>(image.constScanLine(y)), rowBytes) == rowBytes;
    if (!written || !output.flush()) {
        std::fprintf(stderr, "icon_pixels: cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
