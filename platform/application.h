#pragma once

#include <QObject>

#include <memory>
#include <string>

namespace platform {

struct ClassDescription;
class MenuBar;

// The version data of an application: three version numbers, the
// non-release number and the stage code, then a short and a long version
// text and a package text.
struct VersionData {
    int major = 0;
    int minor = 0;
    int bug = 0;
    int nonRelease = 0;
    int stage = 0;
    std::string shortVersion;
    std::string longVersion;
    std::string packageInfo;

    friend bool operator==(const VersionData&, const VersionData&) = default;
};

// The framework's application class. The program derives its own and
// registers one instance, which the framework then holds.
class Application : public QObject {
    Q_OBJECT
public:
    Application();
    ~Application() override;

    static const ClassDescription& classDescription();
    virtual const ClassDescription& description() const { return classDescription(); }

    const VersionData& version() const { return version_; }
    void setVersion(VersionData version);

    // Raise ThreadAccessException off the user-interface thread.
    MenuBar* menuBar() const;
    void setMenuBar(std::shared_ptr<MenuBar> bar);

    // The receiver of system-wide notifications; nothing reaches it yet.
    virtual void HandleNotification(const QString& name);

private:
    VersionData version_;
    std::shared_ptr<MenuBar> menuBar_;
};

// Hands the object to the framework, which holds it until the finalisers
// run; an earlier one is let go.
void registerApplication(std::unique_ptr<Application> application);
// The registered application object, or nullptr.
Application* application();

} // namespace platform
