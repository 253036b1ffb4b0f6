#include "fenster1_konvertierung.h"

#include "client_file.h"
#include "client_records.h"
#include "export_reader.h"

#include "platform/exceptions.h"
#include "platform/services.h"
#include "platform/text_input_stream.h"

#include <cstddef>
#include <cstdint>
#include <limits>
#include <new>

namespace {

// The room the lines of a file of `fileSize` bytes will take, as a hint: an
// umlaut takes two bytes once decoded. Below 2^64 for every file size; where
// the platform's sizes are narrower, a size beyond them fails as a lack of
// memory rather than being cut short.
std::size_t decodedRoom(std::int64_t fileSize)
{
    const auto bytes = static_cast<std::uint64_t>(fileSize);
    const std::uint64_t room = bytes + bytes / 16;
    if constexpr (sizeof(std::size_t) < sizeof(std::uint64_t)) {
        if (room > std::numeric_limits<std::size_t>::max())
            throw std::bad_alloc();
    }
    return static_cast<std::size_t>(room);
}

} // namespace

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
    zeilen.reserve(decodedRoom(stream->size()));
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
