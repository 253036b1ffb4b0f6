/*
 * Keeps the process-wide file-type registry and the FileType objects that feed it. Each setter
 * clears registered_, and toText writes the current fields only while that flag is clear, so a
 * type registers once after each change. The registry replaces entries by case-insensitive name.
 * dialogNameFilter turns a list of those names into a file-dialog filter.
 */
#include "file_types.h"

#include "text.h"

#include <QStringList>

#include <algorithm>

namespace platform {

namespace {

std::vector<RegisteredFileType>& registry()
{
    static std::vector<RegisteredFileType> types;
    return types;
}

const QString kAllFiles = QStringLiteral("Alle Dateien (*)");

} // namespace

void FileType::setName(std::string value)
{
    name_ = std::move(value);
    registered_ = false;
}

void FileType::setExtensions(std::string value)
{
    extensions_ = std::move(value);
    registered_ = false;
}

void FileType::setTypeCode(std::string value)
{
    typeCode_ = std::move(value);
    registered_ = false;
}

void FileType::setCreatorCode(std::string value)
{
    creatorCode_ = std::move(value);
    registered_ = false;
}

void FileType::setMimeType(std::string value)
{
    mimeType_ = std::move(value);
    registered_ = false;
}

void FileType::setImported(bool value)
{
    imported_ = value;
    registered_ = false;
}

void FileType::setConformsTo(std::string value)
{
    conformsTo_ = std::move(value);
    registered_ = false;
}

std::string FileType::toText()
{
    if (!registered_) {
        // Only name, creator code, type code, extensions and uniform type identifier reach the
        // registry; the mime type, imported flag and conforms-to value stay on the FileType.
        registerFileType({name_, creatorCode_, typeCode_, extensions_, uniformTypeIdentifier_});
        registered_ = true;
    }
    return name_;
}

void registerFileType(const RegisteredFileType& type)
{
    auto& types = registry();
    const auto same = std::find_if(types.begin(), types.end(), [&](const RegisteredFileType& t) {
        return text::equals(t.name, type.name);
    });
    // Replacing in place keeps the slot. A push_back can reallocate, so pointers returned earlier
    // by findFileType do not outlive a new registration.
    if (same != types.end())
        *same = type;
    else
        types.push_back(type);
}

const RegisteredFileType* findFileType(std::string_view name)
{
    for (const RegisteredFileType& t : registry())
        if (text::equals(t.name, name))
            return &t;
    return nullptr;
}

const std::vector<RegisteredFileType>& registeredFileTypes()
{
    return registry();
}

void clearFileTypes()
{
    registry().clear();
}

QString dialogNameFilter(std::string_view typeNames)
{
    QStringList filters;
    const std::int64_t count = text::countFields(typeNames, ';');
    // k runs from 1 to the field count, the numbering that text::field is given here.
    for (std::int64_t k = 1; k <= count; ++k) {
        const RegisteredFileType* type = findFileType(text::field(typeNames, ';', k));
        // A single unknown name or a type without extensions drops the filters built so far and
        // gives the one all-files filter.
        if (!type || type->extensions.empty())
            return kAllFiles;
        QStringList patterns;
        const std::int64_t extensions = text::countFields(type->extensions, ';');
        for (std::int64_t e = 1; e <= extensions; ++e)
            patterns << QStringLiteral("*.") +
                            QString::fromStdString(std::string(text::field(type->extensions, ';', e)));
        // A type named Text with extensions "txt;csv" gives "Text (*.txt *.csv)".
        filters << QString::fromStdString(type->name) + QStringLiteral(" (") +
                       patterns.join(QLatin1Char(' ')) + QLatin1Char(')');
    }
    // Qt file dialogs separate filters with ";;". A list that produced no filters falls back to
    // all files.
    return filters.isEmpty() ? kAllFiles : filters.join(QStringLiteral(";;"));
}

} // namespace platform
