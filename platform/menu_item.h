#pragma once

#include <QList>
#include <QObject>
#include <QString>

#include <memory>

// The menu model: menus and items as a tree of objects. A window's menu bar
// is drawn from it (platform_ui); the model itself draws nothing. Every
// operation raises ThreadAccessException off the user-interface thread.
namespace platform {

struct ClassDescription;

// A plain menu item; a top-level menu is a plain item with children.
class MenuItem : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString name READ name WRITE setName)
    Q_PROPERTY(bool autoEnable READ autoEnable WRITE setAutoEnable)
    Q_PROPERTY(QString text READ text WRITE setText)
    Q_PROPERTY(bool visible READ visible WRITE setVisible)
    Q_PROPERTY(QString keyboardShortcut READ keyboardShortcut WRITE setKeyboardShortcut)

public:
    MenuItem();
    ~MenuItem() override;

    static const ClassDescription& classDescription();
    virtual const ClassDescription& description() const { return classDescription(); }

    // The no-argument construction that every kind shares: nothing to do
    // beyond what C++ construction did.
    virtual void Constructor();

    QString name() const;
    void setName(const QString& value);
    bool autoEnable() const;
    void setAutoEnable(bool value);
    QString text() const;
    void setText(const QString& value);
    bool visible() const;
    void setVisible(bool value);
    // As the program writes it, e.g. "Cmd+Q"; the drawing turns it into the
    // platform's key sequence.
    QString keyboardShortcut() const;
    void setKeyboardShortcut(const QString& value);

    // Places `child` after the children already there; this item owns it.
    virtual void append(std::unique_ptr<MenuItem> child);
    QList<MenuItem*> items() const;
    // The direct child of that name, or nullptr.
    MenuItem* child(const QString& name) const;
    // A menu object of that name anywhere below this one, or nullptr.
    MenuItem* findItem(const QString& name) const;

    // Whether choosing the item runs an action of its kind's own.
    virtual bool hasAction() const { return false; }
    // What choosing the item does; nothing for a plain item.
    virtual void Action() {}

private:
    bool autoEnable_ = false;
    QString text_;
    bool visible_ = true;
    QString keyboardShortcut_;
};

// The standard quit item: choosing it quits the application with status 0.
class QuitMenuItem : public MenuItem {
    Q_OBJECT
public:
    static const ClassDescription& classDescription();
    const ClassDescription& description() const override { return classDescription(); }
    bool hasAction() const override { return true; }
    void Action() override;
};

// An item that the platform may show in its application menu.
class ApplicationMenuItem : public MenuItem {
    Q_OBJECT
public:
    static const ClassDescription& classDescription();
    const ClassDescription& description() const override { return classDescription(); }
};

// A menu bar: an item whose children are the top-level menus.
class MenuBar : public MenuItem {
    Q_OBJECT
public:
    static const ClassDescription& classDescription();
    const ClassDescription& description() const override { return classDescription(); }
};

} // namespace platform
