/*
 * Tests the free functions that route message boxes, quitting and file dialogs to the installed
 * services object. With none installed, each call raises NilObjectException. While a
 * ScriptedServices is alive, the calls and their arguments land in its lists and its scripted
 * answers come back. Installation is scoped, so destroying a ScriptedServices restores the one
 * before it. A call from a thread other than the test's own raises ThreadAccessException before
 * the services are consulted.
 */
#include "platform/exceptions.h"
#include "platform/services.h"

#include "scripted_services.h"

#include <gtest/gtest.h>

#include <exception>
#include <functional>
#include <string>
#include <thread>

namespace {

// Runs `call` on a thread of its own and gives back what it raised.
std::exception_ptr onOtherThread(const std::function<void()>& call)
{
    // The worker writes this and it is read only after join, so no further synchronisation is
    // needed.
    std::exception_ptr raised;
    std::thread([&] {
        try {
            call();
        } catch (...) {
            raised = std::current_exception();
        }
    }).join();
    return raised;
}

// Reports whether raised holds an Exception or a subclass of it; a null pointer or any other type
// gives false.
template <typename Exception>
bool isA(std::exception_ptr raised)
{
    try {
        if (raised)
            std::rethrow_exception(raised);
    } catch (const Exception&) {
        return true;
    } catch (...) {
    }
    return false;
}

TEST(Services, NoneInstalledRaisesNilObject)
{
    EXPECT_THROW(platform::msgBox("Fertig"), platform::NilObjectException);
    EXPECT_THROW(platform::quit(0), platform::NilObjectException);
    EXPECT_THROW((void)platform::getOpenFolderItem("special/any"), platform::NilObjectException);
    EXPECT_THROW((void)platform::getSaveFolderItem("text/plain", "KLIENTEN.TAB"),
                 platform::NilObjectException);
}

TEST(Services, CallsReachTheInstalledServices)
{
    ScriptedServices services;
    services.openAnswers = {QStringLiteral("/daten/export.csv")};
    // The save dialog is scripted to answer nothing, and getSaveFolderItem must hand that on as
    // std::nullopt.
    services.saveAnswers = {std::nullopt};

    EXPECT_EQ(platform::getOpenFolderItem("special/any"),
              platform::FolderItem(QStringLiteral("/daten/export.csv")));
    EXPECT_EQ(platform::getSaveFolderItem("text/plain", "KLIENTEN.TAB"), std::nullopt);
    platform::msgBox("Fertig");
    platform::quit(3);

    EXPECT_EQ(services.openRequests, std::vector<std::string>{"special/any"});
    ASSERT_EQ(services.saveRequests.size(), 1u);
    EXPECT_EQ(services.saveRequests[0].typeHint, "text/plain");
    EXPECT_EQ(services.saveRequests[0].suggestedName, "KLIENTEN.TAB");
    EXPECT_EQ(services.messages, std::vector<std::string>{"Fertig"});
    EXPECT_EQ(services.quits, std::vector<int>{3});
}

// The inner ScriptedServices takes over while it exists, and afterwards messages reach the outer
// one again.
TEST(Services, GuardRestoresWhatWasInstalledBefore)
{
    ScriptedServices outer;
    {
        ScriptedServices inner;
        platform::msgBox("innen");
        EXPECT_EQ(inner.messages, std::vector<std::string>{"innen"});
    }
    platform::msgBox("au\xC3\x9F" "en");
    EXPECT_EQ(outer.messages, std::vector<std::string>{"au\xC3\x9F" "en"});
}

TEST(Services, GuardGoneLeavesNothingInstalled)
{
    {
        ScriptedServices services;
    }
    EXPECT_THROW(platform::msgBox("x"), platform::NilObjectException);
}

TEST(Services, OtherThreadIsRefusedAndShowsNothing)
{
    ScriptedServices services;
    // A save answer is scripted so that a call reaching the services could succeed; the empty
    // request lists below show that none got that far.
    services.saveAnswers = {QStringLiteral("/tmp/x")};
    EXPECT_TRUE(isA<platform::ThreadAccessException>(onOtherThread([] { platform::msgBox("x"); })));
    EXPECT_TRUE(isA<platform::ThreadAccessException>(onOtherThread([] { platform::quit(0); })));
    EXPECT_TRUE(isA<platform::ThreadAccessException>(
        onOtherThread([] { (void)platform::getSaveFolderItem("text/plain", "KLIENTEN.TAB"); })));
    EXPECT_TRUE(isA<platform::ThreadAccessException>(
        onOtherThread([] { (void)platform::getOpenFolderItem("special/any"); })));
    EXPECT_TRUE(services.messages.empty());
    EXPECT_TRUE(services.quits.empty());
    EXPECT_TRUE(services.saveRequests.empty());
    EXPECT_TRUE(services.openRequests.empty());
}

// No services are installed, yet the thread check comes first, so the error is
// ThreadAccessException and not NilObjectException.
TEST(Services, OtherThreadWithoutServicesIsAThreadFailureFirst)
{
    EXPECT_TRUE(isA<platform::ThreadAccessException>(onOtherThread([] { platform::msgBox("x"); })));
}

TEST(Services, RequireUiThreadPassesOnTheMainThread)
{
    EXPECT_NO_THROW(platform::requireUiThread());
    EXPECT_TRUE(isA<platform::ThreadAccessException>(onOtherThread(platform::requireUiThread)));
}

} // namespace
