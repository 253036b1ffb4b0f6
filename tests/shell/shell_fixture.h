#pragma once

#include "scripted_services.h"

#include "platform/runtime.h"

#include <gtest/gtest.h>

#include <vector>

class Fenster1;

// The whole start-up initialiser table: the framework's entries, then the
// program's.
std::vector<platform::runtime::Initialiser> fullInitialiserTable();

// Runs the initialiser table before each test and the finalisers after it,
// so that every test starts from a process as it is before the start-up.
// Dialogs and message boxes are answered by `services`.
class ShellTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // The early start-up's steps, then the main window as the late start-up
    // obtains it.
    class Fenster1& openMainWindow();

    ScriptedServices services;
};
