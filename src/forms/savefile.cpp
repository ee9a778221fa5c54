#include "forms/savefile.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QSaveFile>
#include <QSettings>
#include <QTemporaryDir>

namespace forms {

namespace {

// The longest name a file system takes, in bytes (in UTF-16 units on Windows).
constexpr qsizetype kLongestName = 255;

#ifdef Q_OS_WIN
// A key of the user's settings in the registry, put back as it was when this
// goes: removed from the first of its parts that did not exist, else its
// values as they were. No path redirects the registry as it does files.
class KeptAsItWas
{
public:
    explicit KeptAsItWas(const QString &key) : m_key(key)
    {
        QSettings software(QStringLiteral("HKEY_CURRENT_USER\\Software"), QSettings::NativeFormat);
        QStringList parts;
        for (const QString &part : key.split(QLatin1Char('/'))) {
            parts << part;
            if (!software.childGroups().contains(part, Qt::CaseInsensitive)) {
                m_newFrom = parts.join(QLatin1Char('/'));
                return;
            }
            software.beginGroup(part);
        }
        for (const QString &name : software.allKeys())
            m_values.insert(name, software.value(name));
    }
    KeptAsItWas(const KeptAsItWas &) = delete;
    KeptAsItWas &operator=(const KeptAsItWas &) = delete;
    ~KeptAsItWas()
    {
        QSettings software(QStringLiteral("HKEY_CURRENT_USER\\Software"), QSettings::NativeFormat);
        if (!m_newFrom.isEmpty()) {
            software.remove(m_newFrom);
            return;
        }
        software.beginGroup(m_key);
        software.remove(QString());
        for (auto it = m_values.cbegin(); it != m_values.cend(); ++it)
            software.setValue(it.key(), it.value());
    }

private:
    QString m_key, m_newFrom;
    QVariantMap m_values;
};
#endif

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

QString askSaveFileName(QWidget *parent, const QString &title, const QString &suggested,
                        const QString &filter, const QString &suffix)
{
    // Qt's file dialog keeps its history in the user's settings as it
    // closes: those go to a folder of their own, removed straight after, and
    // on Windows, in the registry, are put back as they were.
    const QTemporaryDir history;
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, history.path());
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, history.path());
#ifdef Q_OS_WIN
    const KeptAsItWas registry(QStringLiteral("QtProject/OrganizationDefaults/FileDialog"));
#endif
    QFileDialog dialog(parent, title, suggested, filter);
    dialog.setObjectName(QStringLiteral("SaveDialog"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setDefaultSuffix(suffix);
    dialog.selectFile(suggested);
    QString path;
    if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty())
        path = dialog.selectedFiles().front();
    // The keyboard goes back to the owner: after the question whether to
    // replace a file, the window manager handed it to no window at all.
    if (parent)
        parent->window()->activateWindow();
    return path;
}

} // namespace forms
