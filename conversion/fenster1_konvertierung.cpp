#include "fenster1_konvertierung.h"

#include "client_file.h"
#include "client_records.h"
#include "export_reader.h"

#include "platform/exceptions.h"
#include "platform/services.h"
#include "platform/text_input_stream.h"

bool Fenster1Konvertierung::Laden()
{
    if (!f)
        throw platform::NilObjectException("Es ist keine Datei gewählt.");
    if (!f->exists()) {
        platform::msgBox("Datei " + f->nativePath() + " ist nicht vorhanden");
        return false;
    }
    zeilen.removeAll();
    const auto stream = platform::TextInputStream::open(*f);
    stream->setEncoding(platform::Encoding::MacRoman);
    // A hint only: umlauts take two bytes once decoded.
    const auto bytes = static_cast<std::size_t>(stream->size());
    zeilen.reserve(bytes + bytes / 16);
    conversion::readExportLines(*stream, zeilen);
    anz_zeilen = zeilen.lastIndex();
    return true;
}

void Fenster1Konvertierung::buchung_erzeugen()
{
    const platform::TextList saetze = conversion::buildClientRecords(zeilen, anz_zeilen);
    if (conversion::saveClientFile(saetze)) {
        platform::msgBox("Fertig");
        platform::quit(0);
    }
}
