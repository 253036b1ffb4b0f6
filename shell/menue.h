#pragma once

#include "platform/menu_item.h"

#include <memory>

// The program's menu bar: four top-level menus, titled empty, "Ablage",
// "Bearbeiten" and empty, built by the four builders in this order.
class Menü : public platform::MenuBar {
public:
    static const platform::ClassDescription& classDescription();
    const platform::ClassDescription& description() const override { return classDescription(); }

    // Takes the place of the bar's own construction: runs the four builders
    // and nothing else. A failing builder stops the rest.
    void Constructor() override;
    virtual void Untitled0();
    virtual void Untitled1();
    virtual void Untitled2();
    virtual void Untitled3();

private:
    static platform::ClassDescription describe();
    // Makes and attaches the menus and items of one builder.
    void build(int builder);
};

// The single menu bar, built on the first request. A build that fails
// leaves no instance behind, so that the next request starts over.
std::shared_ptr<Menü> Menü();

// Start-up initialiser of the single-instance variable: it starts empty and
// is let go when the finalisers run.
void initialiseMenueInstance();
