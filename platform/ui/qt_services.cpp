/*
 * Implements QtServices on Qt Widgets. Every dialog and box is parented through dialogParent,
 * which tries the active modal widget, then the active window, then the first open and visible
 * Window. Each dialog is thus modal for that widget, and each box takes its title through
 * titleFor. The file choices pass the returned path through chosen, which turns the empty path of
 * a cancelled dialog into std::nullopt.
 */
#include "qt_services.h"

#include "window.h"
#include "platform/file_types.h"

#include <QApplication>
#include <QFileDialog>
#include <QMessageBox>

namespace platform {

namespace {

// Without a window manager no window is active; then the boxes belong to
// the first open window of the program.
QWidget* dialogParent()
{
    // A modal dialog that is already up is preferred to the window beneath it, so the new box
    // stacks over it.
    if (QWidget* modal = QApplication::activeModalWidget())
        return modal;
    if (QWidget* active = QApplication::activeWindow())
        return active;
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* window = qobject_cast<Window*>(widget); window && window->isOpen() && window->isVisible())
            return window;
    return nullptr;
}

QString titleFor(const QWidget* parent)
{
    if (parent && !parent->windowTitle().isEmpty())
        return parent->windowTitle();
    // A parent without a title, or no parent at all, falls back to the application's display name.
    return QGuiApplication::applicationDisplayName();
}

void showBox(QMessageBox::Icon icon, std::string_view text)
{
    QWidget* parent = dialogParent();
    QMessageBox box(icon, titleFor(parent), QString::fromUtf8(text.data(), qsizetype(text.size())),
                    QMessageBox::Ok, parent);
    // Plain text stops Qt from treating a message that looks like markup as rich text.
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

std::optional<FolderItem> chosen(const QString& path)
{
    // Qt's static file dialogs return an empty string when the user cancels.
    if (path.isEmpty())
        return std::nullopt;
    return FolderItem(path);
}

} // namespace

std::optional<FolderItem> QtServices::openFile(std::string_view fileTypeFilter)
{
    return chosen(QFileDialog::getOpenFileName(dialogParent(), QStringLiteral("Öffnen"), QString(),
                                               dialogNameFilter(fileTypeFilter)));
}

std::optional<FolderItem> QtServices::saveFile(std::string_view typeHint,
                                               std::string_view suggestedName)
{
    return chosen(QFileDialog::getSaveFileName(
        dialogParent(), QStringLiteral("Sichern unter"),
        QString::fromUtf8(suggestedName.data(), qsizetype(suggestedName.size())),
        dialogNameFilter(typeHint)));
}

void QtServices::show(std::string_view text)
{
    showBox(QMessageBox::NoIcon, text);
}

void QtServices::showFailure(std::string_view text)
{
    showBox(QMessageBox::Critical, text);
}

void QtServices::quit(int exitCode)
{
    QCoreApplication::exit(exitCode);
}

} // namespace platform
