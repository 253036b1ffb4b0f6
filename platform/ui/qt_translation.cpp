#include "qt_translation.h"

#include <QCoreApplication>
#include <QTranslator>

#include <memory>

namespace platform {

bool installGermanQtTexts(const QString& folder)
{
    // Owned by the application, so that it lives exactly as long as the
    // texts it translates can be asked for.
    auto translator = std::make_unique<QTranslator>();
    if (!translator->load(QStringLiteral("qtbase_de"), folder))
        return false;
    translator->setParent(QCoreApplication::instance());
    QCoreApplication::installTranslator(translator.release());
    return true;
}

} // namespace platform
