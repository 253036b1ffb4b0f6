/*
 * Holds the program's file types in two namespace-level pointers: initialiseAllFileTypes creates
 * the list empty, build() makes the any-file type and appends it, and finalisers registered at
 * start-up release both. build() needs the list initialiser to have run first, and once the
 * finalisers have run, allFileTypes raises again.
 */
#include "file_types.h"

#include "platform/exceptions.h"
#include "platform/runtime.h"

namespace FileTypes {

namespace {

std::unique_ptr<std::vector<std::shared_ptr<platform::FileType>>> pAllFileTypes;
std::shared_ptr<platform::FileType> pSpecialAny;

} // namespace

std::shared_ptr<platform::FileType> SpecialAny()
{
    return pSpecialAny;
}

const std::vector<std::shared_ptr<platform::FileType>>& allFileTypes()
{
    if (!pAllFileTypes)
        throw platform::NilObjectException("Die Liste der Dateitypen fehlt.");
    return *pAllFileTypes;
}

void build()
{
    // A second call would make a new type and append it as a second entry.
    pSpecialAny = std::make_shared<platform::FileType>();
    pSpecialAny->setName("special/any");
    pSpecialAny->setExtensions("");
    pSpecialAny->setTypeCode("????");
    pSpecialAny->setCreatorCode("????");
    pSpecialAny->setMimeType("");
    pSpecialAny->setImported(true);
    pSpecialAny->setConformsTo("");
    if (!pAllFileTypes)
        throw platform::NilObjectException("Die Liste der Dateitypen fehlt.");
    pAllFileTypes->push_back(pSpecialAny);
    // Turning the type into text registers it under its name; the open
    // dialog names it in its filter.
    (void)SpecialAny()->toText();
}

void initialiseAllFileTypes()
{
    pAllFileTypes = std::make_unique<std::vector<std::shared_ptr<platform::FileType>>>();
    platform::runtime::atFinalise([] { pAllFileTypes.reset(); });
}

void initialiseSpecialAny()
{
    pSpecialAny.reset();
    platform::runtime::atFinalise([] { pSpecialAny.reset(); });
}

} // namespace FileTypes
