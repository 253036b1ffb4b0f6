#pragma once

#include "conversion/fenster1_konvertierung.h"
#include "platform/ui/window.h"

#include <QString>
#include <QStringList>

#include <string_view>

namespace platform {
class ApplicationMenuItem;
class Label;
class MenuItem;
class PushButton;
class QuitMenuItem;
} // namespace platform

// The main window: its menu bar, its five controls and their handlers, and
// the conversion it runs on the chosen export.
class Fenster1 : public platform::Window, public Fenster1Konvertierung {
    Q_OBJECT
    // The conversion state, by name: `f` as its path (empty for none).
    Q_PROPERTY(QString f READ chosenPath WRITE setChosenPath)
    Q_PROPERTY(QStringList zeilen READ lineTexts WRITE setLineTexts)
    Q_PROPERTY(qint64 anz_zeilen READ lastLineIndex WRITE setLastLineIndex)

public:
    Fenster1();
    ~Fenster1() override;

    static const platform::ClassDescription& classDescription();
    const platform::ClassDescription& description() const override { return classDescription(); }
    bool IsEventImplemented(std::string_view eventName) const;

    // The window's own operations, in the order of its table.
    virtual void Event_Layout();
    virtual void Event_CreateControls();
    virtual void CreateControls();
    virtual platform::PushButton& btn_quit();
    virtual platform::PushButton& btn_datei();
    virtual platform::Label& StaticText1();
    virtual platform::Label& StaticText3();
    virtual platform::Label& StaticText5();
    virtual void btn_quit_Action(platform::PushButton& sender);
    virtual void btn_datei_Action(platform::PushButton& sender);
    virtual platform::MenuItem& UntitledMenu4();
    virtual platform::MenuItem& UntitledMenu0();
    virtual platform::ApplicationMenuItem& UntitledMenu5();
    virtual platform::MenuItem& UntitledMenu6();
    virtual platform::MenuItem& EditClear();
    virtual platform::MenuItem& EditPaste();
    virtual platform::MenuItem& EditCopy();
    virtual platform::MenuItem& EditCut();
    virtual platform::MenuItem& UntitledMenu1();
    virtual platform::MenuItem& EditUndo();
    virtual platform::MenuItem& UntitledMenu2();
    virtual platform::MenuItem& UntitledMenu7();
    virtual platform::QuitMenuItem& FileQuit();
    virtual platform::MenuItem& UntitledMenu3();
    virtual void Event_Open();
    // Laden and buchung_erzeugen close the table; Fenster1Konvertierung
    // declares them.

private:
    static platform::ClassDescription describe();

    QString chosenPath() const;
    void setChosenPath(const QString& path);
    QStringList lineTexts() const;
    void setLineTexts(const QStringList& lines);
    qint64 lastLineIndex() const { return anz_zeilen; }
    void setLastLineIndex(qint64 index) { anz_zeilen = index; }
};

// The main window: the open one, or a new one when none is open. The
// framework holds the window while it is open and destroys it when it closes.
Fenster1& Fenster1();
