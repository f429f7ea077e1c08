// Build tool: writes the program's icon at the sizes of the desktop's icon theme.
//
//   theme_icons SOURCE.png OUTPUT_DIRECTORY NAME SIZE...
//
// writes OUTPUT_DIRECTORY/<SIZE>x<SIZE>/apps/NAME.png for every size.
#include <QDir>
#include <QImage>
#include <QString>

#include <cstdio>

int main(int argc, char* argv[])
{
    if (argc < 5) {
        std::fprintf(stderr, "usage: %s SOURCE.png OUTPUT_DIRECTORY NAME SIZE...\n", argv[0]);
        return 2;
    }
    const QImage source = QImage(QString::fromLocal8Bit(argv[1])).convertToFormat(QImage::Format_ARGB32);
    if (source.isNull()) {
        std::fprintf(stderr, "theme_icons: cannot read %s\n", argv[1]);
        return 1;
    }
    const QDir output(QString::fromLocal8Bit(argv[2]));
    const QString name = QString::fromLocal8Bit(argv[3]);
    for (int index = 4; index < argc; ++index) {
        bool isNumber = false;
        const int size = QString::fromLocal8Bit(argv[index]).toInt(&isNumber);
        if (!isNumber || size <= 0) {
            std::fprintf(stderr, "theme_icons: not a size: %s\n", argv[index]);
            return 2;
        }
        // The icon is drawn pixel by pixel: whole multiples keep its hard edges, other sizes
        // are resampled smoothly.
        const bool wholeMultiple = size % source.width() == 0 && size % source.height() == 0;
        const QImage image = source.scaled(size, size, Qt::IgnoreAspectRatio, wholeMultiple ? Qt::FastTransformation : Qt::SmoothTransformation);
        const QString folder = QStringLiteral("%1x%1/apps").arg(size);
        const QString path = output.filePath(folder + QLatin1Char('/') + name + QStringLiteral(".png"));
        if (!output.mkpath(folder) || !image.save(path, "PNG")) {
            std::fprintf(stderr, "theme_icons: cannot write %s\n", qPrintable(path));
            return 1;
        }
    }
    return 0;
}
