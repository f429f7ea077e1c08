#include "components/playground/DefinitionFile.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonParseError>
#include <QStringList>

#include <algorithm>
#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// A scanner over text that Qt's parser has accepted: it skips values without building them, to
// find where one begins. It still checks every bound, and gives up (-1) on anything unexpected.
class JsonScanner {
public:
    explicit JsonScanner(const QByteArray& text) : m_text{text} {}

    qsizetype SkipSpace(qsizetype at) const
    {
        while (at >= 0 && at < m_text.size() && (m_text[at] == ' ' || m_text[at] == '\t' || m_text[at] == '\n' || m_text[at] == '\r'))
            ++at;
        return at;
    }

    // From the opening quote to just past the closing one.
    qsizetype SkipString(qsizetype at) const
    {
        for (++at; at < m_text.size(); ++at) {
            if (m_text[at] == '\\')
                ++at;
            else if (m_text[at] == '"')
                return at + 1;
        }
        return -1;
    }

    // From the first character of a value to just past its last; containers by counting brackets,
    // so that no nesting deepens the stack.
    qsizetype SkipValue(qsizetype at) const
    {
        if (!Has(at))
            return -1;
        if (m_text[at] == '"')
            return SkipString(at);
        if (m_text[at] == '{' || m_text[at] == '[') {
            qsizetype depth = 0;
            while (Has(at)) {
                const char c = m_text[at];
                if (c == '"') {
                    at = SkipString(at);
                    continue;
                }
                if (c == '{' || c == '[')
                    ++depth;
                else if ((c == '}' || c == ']') && --depth == 0)
                    return at + 1;
                ++at;
            }
            return -1;
        }
        while (Has(at) && !QByteArrayView(",}] \t\r\n").contains(m_text[at]))
            ++at;
        return at;
    }

    // From a value to the next one in its container, past the comma; -1 at the container's end.
    qsizetype NextElement(qsizetype at) const
    {
        at = SkipSpace(SkipValue(at));
        return Has(at) && m_text[at] == ',' ? SkipSpace(at + 1) : -1;
    }

    // The value of the object's last member of that name: Qt's parser keeps the last of repeated
    // keys.
    qsizetype Member(qsizetype object, QByteArrayView key) const
    {
        qsizetype found = -1;
        qsizetype at = SkipSpace(object + 1);
        while (Has(at) && m_text[at] == '"') {
            const qsizetype keyEnd = SkipString(at);
            if (keyEnd < 0)
                return -1;
            const QByteArrayView name(m_text.constData() + at + 1, keyEnd - at - 2);
            qsizetype value = SkipSpace(keyEnd);
            if (!Has(value) || m_text[value] != ':')
                return -1;
            value = SkipSpace(value + 1);
            if (name == key)
                found = value;
            at = NextElement(value);
        }
        return found;
    }

    qsizetype Element(qsizetype array, qsizetype index) const
    {
        qsizetype at = SkipSpace(array + 1);
        if (!Has(at) || m_text[at] == ']')
            return -1;
        for (qsizetype i = 0; i < index && at >= 0; ++i)
            at = NextElement(at);
        return at;
    }

    bool Has(qsizetype at) const { return at >= 0 && at < m_text.size(); }

private:
    const QByteArray& m_text;
};

QString FileProblem(const QString& path, const QString& problem)
{
    return QStringLiteral("%1: %2").arg(path, problem);
}

QString TooLarge()
{
    return QStringLiteral("the file has more than %1 bytes, the most a definition may have").arg(DefinitionFile::LargestSize);
}

} // namespace

DefinitionFile::DefinitionFile(QString path, QByteArray text) : m_path{std::move(path)}, m_text{std::move(text)} {}

DefinitionFile DefinitionFile::Read(const QString& path)
{
    // What stands at the path is looked at first, so that a device is not even opened: opening
    // some has effects of its own. ReadOpened checks again what it opened, which is what holds.
    const QFileInfo info(path);
    if (!info.exists())
        throw EReadError(FileProblem(path, QStringLiteral("no such file")));
    if (!info.isFile())
        throw EReadError(FileProblem(path, QStringLiteral("not a regular file")));
    if (info.size() > LargestSize)
        throw EReadError(FileProblem(path, TooLarge()));
    return ReadOpened(path);
}

DefinitionFile DefinitionFile::ReadOpened(const QString& path)
{
    // 1. Opened without blocking: a FIFO put in the file's place after the look at the path
    // would otherwise hold the open until some writer came, and no signal ends a blocked open.
    const QByteArray nativePath = QFile::encodeName(path);
    const int descriptor = ::open(nativePath.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (descriptor < 0) {
        const int error = errno;
        if (error == ENOENT)
            throw EReadError(FileProblem(path, QStringLiteral("no such file")));
        throw EReadError(FileProblem(path, QStringLiteral("cannot be read: %1").arg(qt_error_string(error))));
    }
    QFile file;
    if (!file.open(descriptor, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(descriptor);
        throw EReadError(FileProblem(path, QStringLiteral("cannot be read: %1").arg(file.errorString())));
    }
    // 2. What was opened is what is read: only a regular file, which the open did not wait for,
    // can be, and a device or a pipe could give endless text, or none until someone writes.
    struct stat status {};
    if (::fstat(descriptor, &status) != 0)
        throw EReadError(FileProblem(path, QStringLiteral("cannot be read: %1").arg(qt_error_string(errno))));
    if (!S_ISREG(status.st_mode))
        throw EReadError(FileProblem(path, QStringLiteral("not a regular file")));
    if (status.st_size > LargestSize)
        throw EReadError(FileProblem(path, TooLarge()));
    // 3. It may have grown since it was measured.
    QByteArray text = file.read(LargestSize + 1);
    if (text.size() > LargestSize)
        throw EReadError(FileProblem(path, TooLarge()));
    if (file.error() != QFileDevice::NoError)
        throw EReadError(FileProblem(path, QStringLiteral("cannot be read: %1").arg(file.errorString())));
    return DefinitionFile(path, std::move(text));
}

void DefinitionFile::CheckSyntax() const
{
    QJsonParseError error{};
    QJsonDocument::fromJson(m_text, &error);
    if (error.error == QJsonParseError::NoError)
        return;
    // Qt's offset is mostly where its parser stood after taking the character it could not use
    // (the "[" where a comma is missing, the "}" after a trailing comma): that character is where
    // an editor should take the learner.
    throw EReadError(QStringLiteral("%1: malformed definition: %2").arg(Place(std::max(0, error.offset - 1)), error.errorString()));
}

EReadError DefinitionFile::Locate(const EReadError& error) const
{
    // A fault without a place of its own (the form as a whole against this screen) names the file.
    const std::optional<qsizetype> offset = error.Location().isEmpty() ? std::nullopt : OffsetOf(error.Location());
    return EReadError(QStringLiteral("%1: %2").arg(Place(offset), error.Message()), error.Location());
}

TextPosition DefinitionFile::PositionOf(qsizetype offset) const
{
    TextPosition position;
    const qsizetype end = std::clamp<qsizetype>(offset, 0, m_text.size());
    // An editor does not show a byte-order mark.
    for (qsizetype i = m_text.startsWith("\xEF\xBB\xBF") ? 3 : 0; i < end; ++i) {
        const char c = m_text[i];
        if (c == '\n') {
            ++position.line;
            position.column = 1;
        } else if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) {
            // Bytes that continue a UTF-8 sequence belong to the character they continue.
            ++position.column;
        }
    }
    return position;
}

std::optional<TextPosition> DefinitionFile::PlaceIn(const QString& message, const QString& path)
{
    if (!message.startsWith(path + QLatin1Char(':')))
        return std::nullopt;
    const QStringList parts = message.mid(path.size() + 1).split(QLatin1Char(':'));
    bool lineOk = false;
    bool columnOk = false;
    TextPosition place;
    if (parts.size() < 3)
        return std::nullopt;
    place.line = parts[0].toInt(&lineOk);
    place.column = parts[1].toInt(&columnOk);
    if (!lineOk || !columnOk)
        return std::nullopt;
    return place;
}

std::optional<qsizetype> DefinitionFile::OffsetOf(QStringView pointer) const
{
    const JsonScanner scanner(m_text);
    // Qt's parser skips a byte-order mark.
    qsizetype at = scanner.SkipSpace(m_text.startsWith("\xEF\xBB\xBF") ? 3 : 0);
    if (!scanner.Has(at))
        return std::nullopt;
    for (const QStringView step : pointer.tokenize(QLatin1Char('/'), Qt::SkipEmptyParts)) {
        qsizetype next = -1;
        if (m_text[at] == '{') {
            next = scanner.Member(at, step.toUtf8());
        } else if (m_text[at] == '[') {
            bool ok = false;
            const qsizetype index = step.toLongLong(&ok);
            if (ok && index >= 0)
                next = scanner.Element(at, index);
        }
        if (!scanner.Has(next))
            break;
        at = next;
    }
    return at;
}

QString DefinitionFile::Place(std::optional<qsizetype> offset) const
{
    if (!offset)
        return m_path;
    const TextPosition position = PositionOf(*offset);
    return QStringLiteral("%1:%2:%3").arg(m_path).arg(position.line).arg(position.column);
}
