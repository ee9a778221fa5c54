#include "forms/savefile.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

namespace forms {

namespace {

// The longest name a file system takes, in bytes (in UTF-16 units on Windows).
constexpr qsizetype kLongestName = 255;

bool isValidName(const QString &name)
{
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String(".."))
        return false;
#ifdef Q_OS_WIN
    if (name.size() > kLongestName || name.endsWith(QLatin1Char(' ')) || name.endsWith(QLatin1Char('.')))
        return false;
    for (QChar c : name)
        if (c.unicode() < 32 || QStringLiteral("<>:\"/\\|?*").contains(c))
            return false;
    return true;
#else
    return name.toUtf8().size() <= kLongestName;
#endif
}

QString whyNotOpened(const QFileInfo &file, const QString &detail)
{
    const QFileInfo folder(file.absolutePath());
    if (!isValidName(file.fileName()))
        return QStringLiteral("недопустимое имя файла.");
    if (!folder.isDir())
        return QStringLiteral("папка «%1» не найдена.").arg(QDir::toNativeSeparators(folder.filePath()));
    if (!folder.isWritable())
        return QStringLiteral("нет права записи в папку «%1».")
            .arg(QDir::toNativeSeparators(folder.filePath()));
    if (file.exists() && !file.isWritable())
        return QStringLiteral("файл защищён от записи.");
    return QStringLiteral("файл не создаётся (%1).").arg(detail);
}

} // namespace

QString saveWhole(const QString &path, const std::function<bool(QIODevice &)> &write)
{
    const QFileInfo info(path);
    const QString failed = QStringLiteral("Не удалось сохранить файл «%1»: ").arg(info.fileName());
    if (!isValidName(info.fileName()))
        return failed + whyNotOpened(info, {});
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return failed + whyNotOpened(info, file.errorString());
    const bool written = write(file);
    const QFileDevice::FileError during = file.error();
    if (written && file.commit())
        return {};
    const QFileDevice::FileError error = during != QFileDevice::NoError ? during : file.error();
    file.cancelWriting();
    if (error == QFileDevice::ResourceError)
        return failed + QStringLiteral("на диске не хватает места. Прежний файл, если он был, не изменён.");
    if (!written && error == QFileDevice::NoError)
        return failed + QStringLiteral("документ не удалось составить.");
    return failed + QStringLiteral("ошибка записи (%1). Прежний файл, если он был, не изменён.")
                        .arg(file.errorString());
}

} // namespace forms
