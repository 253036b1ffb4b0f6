#pragma once

#include "platform/folder_item.h"
#include "platform/text_list.h"

#include <cstdint>
#include <optional>

// The main window's conversion: the chosen export, its lines, and the two
// steps that read the export and write the client file. The window class
// derives from it and adds its controls, menus and handlers.
class Fenster1Konvertierung {
public:
    virtual ~Fenster1Konvertierung() = default;

    // Reads `f` into `zeilen` and sets `anz_zeilen`. When `f` does not exist
    // it shows "Datei <path> ist nicht vorhanden", changes nothing and
    // returns false, so that the caller stops there; true once the file has
    // been read. Raises the stream's failures.
    virtual bool Laden();

    // Builds the client records from `zeilen`, asks where to save them,
    // writes the client file, shows "Fertig" and quits. A cancelled save
    // dialog ends it quietly.
    virtual void buchung_erzeugen();

    std::optional<platform::FolderItem> f;
    platform::TextList zeilen;
    std::int64_t anz_zeilen = 0;
};
