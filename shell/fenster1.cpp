/*
 * Describes Fenster1 to the framework. describe derives from Window's description and adds a
 * factory, an initialiser and a finaliser for the conversion state, one named invoker per window
 * operation, and bindings for the layout, control-creation and open events. Window::Constructor
 * reaches the Event_ methods through these bindings. The Q_PROPERTY accessors translate f and
 * zeilen between the conversion's types and Qt's. The free function Fenster1 returns the first
 * open main window, or builds, constructs and hands over a new one. The file button chains the
 * file choice, Laden and buchung_erzeugen.
 */
#include "fenster1.h"

#include "platform/introspection.h"
#include "platform/menu_item.h"
#include "platform/services.h"
#include "platform/ui/label.h"
#include "platform/ui/push_button.h"

namespace {

constexpr const char* kRuntimeName = "Fenster1.Fenster1";

} // namespace

platform::ClassDescription Fenster1::describe()
{
    using platform::invokerFor;
    auto d = platform::ClassDescription::derivedFrom(platform::Window::classDescription(), kRuntimeName);
    d.make = [] { return new Fenster1; };
    // A new window starts with an empty line list.
    d.initialiser = [](QObject& self) { platform::cast<Fenster1>(&self).zeilen = platform::TextList(); };
    // The destructor also runs this finaliser: it drops the chosen file and the lines.
    d.finaliser = [](QObject& self) {
        Fenster1& window = platform::cast<Fenster1>(&self);
        window.f.reset();
        window.zeilen = platform::TextList();
    };

    d.named.push_back({"IsEventImplemented", {"String"}, "Boolean", false,
                       [](QObject& self, const QVariantList& arguments) {
                           return QVariant(platform::cast<Fenster1>(&self).IsEventImplemented(
                               arguments.value(0).toString().toStdString()));
                       }});
    // own adds the name both to the operation list and to the named invokers. Its last argument
    // becomes the entry's hidden flag, which only CreateControls sets.
    const auto own = [&d](const char* name, std::vector<std::string> parameters, const char* result,
                          platform::Invoker invoke, bool hidden = false) {
        d.addOperation(name);
        d.named.push_back({name, std::move(parameters), result, hidden, std::move(invoke)});
    };
    own("Event_Layout", {}, "", invokerFor(&Fenster1::Event_Layout));
    own("Event_CreateControls", {}, "", invokerFor(&Fenster1::Event_CreateControls));
    own("CreateControls", {}, "", invokerFor(&Fenster1::CreateControls), true);
    own("btn_quit", {}, "PushButton", invokerFor(&Fenster1::btn_quit));
    own("btn_datei", {}, "PushButton", invokerFor(&Fenster1::btn_datei));
    own("StaticText1", {}, "Label", invokerFor(&Fenster1::StaticText1));
    own("StaticText3", {}, "Label", invokerFor(&Fenster1::StaticText3));
    own("StaticText5", {}, "Label", invokerFor(&Fenster1::StaticText5));
    own("btn_quit_Action", {"PushButton"}, "", invokerFor(&Fenster1::btn_quit_Action));
    own("btn_datei_Action", {"PushButton"}, "", invokerFor(&Fenster1::btn_datei_Action));
    own("UntitledMenu4", {}, "MenuItem", invokerFor(&Fenster1::UntitledMenu4));
    own("UntitledMenu0", {}, "MenuItem", invokerFor(&Fenster1::UntitledMenu0));
    own("UntitledMenu5", {}, "ApplicationMenuItem", invokerFor(&Fenster1::UntitledMenu5));
    own("UntitledMenu6", {}, "MenuItem", invokerFor(&Fenster1::UntitledMenu6));
    own("EditClear", {}, "MenuItem", invokerFor(&Fenster1::EditClear));
    own("EditPaste", {}, "MenuItem", invokerFor(&Fenster1::EditPaste));
    own("EditCopy", {}, "MenuItem", invokerFor(&Fenster1::EditCopy));
    own("EditCut", {}, "MenuItem", invokerFor(&Fenster1::EditCut));
    own("UntitledMenu1", {}, "MenuItem", invokerFor(&Fenster1::UntitledMenu1));
    own("EditUndo", {}, "MenuItem", invokerFor(&Fenster1::EditUndo));
    own("UntitledMenu2", {}, "MenuItem", invokerFor(&Fenster1::UntitledMenu2));
    own("UntitledMenu7", {}, "MenuItem", invokerFor(&Fenster1::UntitledMenu7));
    own("FileQuit", {}, "QuitMenuItem", invokerFor(&Fenster1::FileQuit));
    own("UntitledMenu3", {}, "MenuItem", invokerFor(&Fenster1::UntitledMenu3));
    own("Event_Open", {}, "", invokerFor(&Fenster1::Event_Open));
    own("Laden", {}, "Boolean", invokerFor(&Fenster1::Laden));
    own("buchung_erzeugen", {}, "", invokerFor(&Fenster1::buchung_erzeugen));

    // The event names come from Window's constants, which are the names Constructor raises, so
    // raiseEvent finds these bindings.
    d.events.push_back(platform::bindEvent(std::string(kLayoutEvent), "Event_Layout", &Fenster1::Event_Layout));
    d.events.push_back(platform::bindEvent(std::string(kCreateControlsEvent), "Event_CreateControls",
                                           &Fenster1::Event_CreateControls));
    d.events.push_back(platform::bindEvent(std::string(kOpenEvent), "Event_Open", &Fenster1::Event_Open));
    // These names match the Q_PROPERTY names declared in the header.
    d.properties = {"f", "zeilen", "anz_zeilen"};
    return d;
}

Fenster1::Fenster1() = default;

Fenster1::~Fenster1()
{
    // The destructor runs the described finaliser itself, so the state is cleared also when Qt
    // deletes the window on close.
    classDescription().finaliser(*this);
}

const platform::ClassDescription& Fenster1::classDescription()
{
    static const platform::ClassDescription& d = platform::registerClass(describe());
    return d;
}

bool Fenster1::IsEventImplemented(std::string_view eventName) const
{
    return platform::eventImplemented(kRuntimeName, eventName);
}

void Fenster1::btn_quit_Action(platform::PushButton&)
{
    platform::quit(0);
}

void Fenster1::btn_datei_Action(platform::PushButton&)
{
    f = platform::getOpenFolderItem("special/any");
    // A cancelled dialog leaves f empty, and the action ends without loading.
    if (!f)
        return;
    // Laden has shown that the file is missing: there is nothing to convert.
    if (!Laden())
        return;
    buchung_erzeugen();
}

QString Fenster1::chosenPath() const
{
    return f ? f->path() : QString();
}

void Fenster1::setChosenPath(const QString& path)
{
    // An empty path clears the chosen file; any other path replaces it.
    if (path.isEmpty())
        f.reset();
    else
        f.emplace(path);
}

QStringList Fenster1::lineTexts() const
{
    QStringList lines;
    // The bound is inclusive, so k runs from 0 through lastIndex.
    for (std::int64_t k = 0; k <= zeilen.lastIndex(); ++k) {
        const std::string_view line = zeilen.at(k);
        lines << QString::fromUtf8(line.data(), qsizetype(line.size()));
    }
    return lines;
}

void Fenster1::setLineTexts(const QStringList& lines)
{
    platform::TextList replaced;
    for (const QString& line : lines)
        replaced.append(line.toStdString());
    zeilen = std::move(replaced);
}

class Fenster1& Fenster1()
{
    // An open window is reused, so repeated calls return the same window until it closes.
    if (platform::Window* open = platform::findOpenWindow(kRuntimeName))
        return platform::cast<class Fenster1>(open);
    // The class keyword is needed because this function's name hides the class name here.
    std::unique_ptr<class Fenster1> created =
        platform::createAs<class Fenster1>(Fenster1::classDescription());
    // Constructor runs while created still owns the window, so if it throws, the unique_ptr
    // deletes the half-built window.
    created->Constructor();
    class Fenster1& window = platform::cast<class Fenster1>(created.get());
    // From here on the framework holds the window: closing it destroys it.
    created.release();
    return window;
}
