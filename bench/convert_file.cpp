// Runs the conversion on EXPORT without a window, the save dialog answered
// by CLIENTFILE: convert_file EXPORT CLIENTFILE
#include "conversion/fenster1_konvertierung.h"

#include "platform/report.h"
#include "platform/services.h"

#include <QCoreApplication>

#include <cstdio>
#include <string>

namespace {

// Answers serves the file-dialog, message-box and quit services at once: no file is offered for
// opening, every save goes to the destination given at construction, each message is kept as one
// line, and quit keeps its code.
class Answers : public platform::FileDialogs, public platform::MessageBoxes, public platform::Quitter {
public:
    explicit Answers(QString destination) : destination_(std::move(destination)) {}

    std::optional<platform::FolderItem> openFile(std::string_view) override { return {}; }
    std::optional<platform::FolderItem> saveFile(std::string_view, std::string_view) override
    {
        return platform::FolderItem(destination_);
    }
    void show(std::string_view text) override { messages += std::string(text) + '\n'; }
    void quit(int code) override { exitCode = code; }

    std::string messages;
    // Stays -1 unless quit is called, so a run that never calls quit(0) counts as a failure.
    int exitCode = -1;

private:
    QString destination_;
};

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: convert_file EXPORT CLIENTFILE\n");
        return 2;
    }
    Answers answers(QString::fromLocal8Bit(argv[2]));
    // The same object answers all three services for as long as guard lives, which covers the
    // conversion below.
    const platform::ServicesGuard guard({&answers, &answers, &answers});

    Fenster1Konvertierung konvertierung;
    konvertierung.f = platform::FolderItem(QString::fromLocal8Bit(argv[1]));
    platform::guarded([&] {
        if (konvertierung.Laden())
            konvertierung.buchung_erzeugen();
    });
    // Success is judged only by the quit code, so the kept messages are printed only on failure.
    if (answers.exitCode != 0) {
        std::fprintf(stderr, "%s", answers.messages.c_str());
        return 1;
    }
    return 0;
}
