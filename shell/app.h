#pragma once

#include "platform/application.h"

#include <string_view>

// The program's application class. It adds nothing to the framework's but
// an empty constructor; the start-up gives its one object the version data
// and the menu bar.
class App : public platform::Application {
public:
    static const platform::ClassDescription& classDescription();
    const platform::ClassDescription& description() const override { return classDescription(); }

    virtual void Constructor();
    // Whether App handles the named event of the application: never.
    bool IsEventImplemented(std::string_view eventName) const;

private:
    static platform::ClassDescription describe();
};
