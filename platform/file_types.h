#pragma once

#include <QString>

#include <string>
#include <string_view>
#include <vector>

namespace platform {

// What the file-type registry knows of a type: the fields that registering
// passes, in the order it passes them.
struct RegisteredFileType {
    std::string name;
    std::string creatorCode;
    std::string typeCode;
    std::string extensions; // ";"-separated, without dots; empty for any file
    std::string uniformTypeIdentifier;

    friend bool operator==(const RegisteredFileType&, const RegisteredFileType&) = default;
};

// A file type as the program describes it. Setting a field withdraws the
// type's registration, so that the next toText() registers the new values.
class FileType {
public:
    const std::string& name() const { return name_; }
    const std::string& extensions() const { return extensions_; }
    const std::string& typeCode() const { return typeCode_; }
    const std::string& creatorCode() const { return creatorCode_; }
    const std::string& mimeType() const { return mimeType_; }
    bool imported() const { return imported_; }
    const std::string& conformsTo() const { return conformsTo_; }
    const std::string& uniformTypeIdentifier() const { return uniformTypeIdentifier_; }
    bool registered() const { return registered_; }

    void setName(std::string value);
    void setExtensions(std::string value);
    void setTypeCode(std::string value);
    void setCreatorCode(std::string value);
    void setMimeType(std::string value);
    void setImported(bool value);
    void setConformsTo(std::string value);

    // The type's name; registers the type first unless it is registered.
    std::string toText();

private:
    std::string name_;
    std::string extensions_;
    std::string typeCode_;
    std::string creatorCode_;
    std::string mimeType_;
    bool imported_ = false;
    std::string conformsTo_;
    std::string uniformTypeIdentifier_; // the program sets none
    bool registered_ = false;
};

// The registry: a type registered again under its name replaces the earlier
// entry. Names compare regardless of case.
void registerFileType(const RegisteredFileType& type);
const RegisteredFileType* findFileType(std::string_view name);
const std::vector<RegisteredFileType>& registeredFileTypes();
void clearFileTypes();

// The name filter of a file dialog for a ";"-separated list of type names.
// A type without extensions accepts every file, and so does a name the
// registry does not know: a filter never keeps the user from a file.
QString dialogNameFilter(std::string_view typeNames);

} // namespace platform
