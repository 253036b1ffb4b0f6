/*
 * Tests how a failure captured as std::exception_ptr is reported. describeFailure turns each kind
 * of exception into German text. reportUnhandled puts that text after a heading and shows it
 * through the installed services, or writes it to standard error when there are none or when it
 * runs off the UI thread. guarded runs a step, reports whatever it throws and returns whether it
 * finished. ScriptedServices records message boxes and quit calls so the tests can compare them.
 */
#include "platform/exceptions.h"
#include "platform/report.h"

#include "scripted_services.h"

#include <gtest/gtest.h>

#include <functional>
#include <new>
#include <stdexcept>
#include <ostream>
#include <string>
#include <thread>

namespace {

// The report says what failed, then why.
std::string reported(const std::string& why)
{
    // This is the heading, a blank line, then the reason; guarded given a heading of its own is
    // expected to use that heading in place of this one.
    return "Ein unerwarteter Fehler ist aufgetreten.\n\n" + why;
}

// Returns what raise threw; a callable that does not throw gives a null pointer.
std::exception_ptr raised(const std::function<void()>& raise)
{
    try {
        raise();
    } catch (...) {
        return std::current_exception();
    }
    return nullptr;
}

struct DescribeRow {
    // Lets gtest name a failing row by its name instead of dumping the std::function.
    friend void PrintTo(const DescribeRow& row, std::ostream* os) { *os << row.name; }
    std::string name;
    std::function<void()> raise;
    std::string text;
};

class DescribeFailure : public testing::TestWithParam<DescribeRow> {};

TEST_P(DescribeFailure, GivesTheGermanText)
{
    EXPECT_EQ(platform::describeFailure(raised(GetParam().raise)), GetParam().text);
}

// The rows cover platform exceptions whose message is used as given, one with a default text,
// std::bad_alloc, another std::exception whose what() follows a prefix, and a thrown int. The last
// lambda names each instance after its row.
INSTANTIATE_TEST_SUITE_P(
    Rows, DescribeFailure,
    testing::Values(
        DescribeRow{"IOExceptionAsItStands",
                    [] { throw platform::IOException(5, "Die Datei /a kann nicht gelesen werden: x"); },
                    "Die Datei /a kann nicht gelesen werden: x"},
        DescribeRow{"OutOfBoundsAsItStands",
                    [] { throw platform::OutOfBoundsException("Index 3 au\xC3\x9F" "erhalb"); },
                    "Index 3 au\xC3\x9F" "erhalb"},
        DescribeRow{"NilObjectDefaultText", [] { throw platform::NilObjectException(); },
                    "Ein ben\xC3\xB6tigtes Objekt fehlt."},
        DescribeRow{"OutOfMemory", [] { throw std::bad_alloc(); },
                    "Der Arbeitsspeicher reicht nicht aus."},
        DescribeRow{"OtherStandardException", [] { throw std::logic_error("kaputt"); },
                    "Unerwarteter Fehler: kaputt"},
        DescribeRow{"NotAnException", [] { throw 42; }, "Unbekannter Fehler."}),
    [](const testing::TestParamInfo<DescribeRow>& info) { return info.param.name; });

TEST(ReportUnhandled, ShowsTheTextInAMessageBox)
{
    ScriptedServices services;
    platform::reportUnhandled(raised([] { throw platform::IOException(2, "weg"); }));
    EXPECT_EQ(services.messages, std::vector<std::string>{reported("weg")});
    // Reporting alone must not call quit.
    EXPECT_TRUE(services.quits.empty());
}

TEST(ReportUnhandled, WithoutAMessageBoxWritesToStandardError)
{
    testing::internal::CaptureStderr();
    EXPECT_NO_THROW(platform::reportUnhandled(raised([] { throw platform::IOException(2, "weg"); })));
    EXPECT_EQ(testing::internal::GetCapturedStderr(), reported("weg") + "\n");
}

TEST(ReportUnhandled, FromAnotherThreadWritesToStandardError)
{
    ScriptedServices services;
    testing::internal::CaptureStderr();
    // Services are installed on the test thread, but the report runs on a new one, so it must go
    // to standard error and leave the message list empty.
    std::thread([] {
        platform::reportUnhandled(raised([] { throw std::runtime_error("im Hintergrund"); }));
    }).join();
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              reported("Unerwarteter Fehler: im Hintergrund") + "\n");
    EXPECT_TRUE(services.messages.empty());
}

TEST(Guarded, StepWithoutFailureRunsAndReportsNothing)
{
    ScriptedServices services;
    int runs = 0;
    EXPECT_TRUE(platform::guarded([&] { ++runs; }));
    EXPECT_EQ(runs, 1);
    EXPECT_TRUE(services.messages.empty());
}

TEST(ReportUnhandled, SaysWhatFailedWhereTheCallerKnows)
{
    ScriptedServices services;
    platform::guarded([] { throw platform::NilObjectException(); },
                      "Das Programm kann nicht starten.");
    EXPECT_EQ(services.messages,
              std::vector<std::string>{"Das Programm kann nicht starten.\n\n"
                                       "Ein ben\xC3\xB6tigtes Objekt fehlt."});
}

TEST(Guarded, FailureIsReportedAndStopsThere)
{
    ScriptedServices services;
    bool after = false;
    EXPECT_FALSE(platform::guarded([&] {
        throw platform::OutOfBoundsException("Index 0 au\xC3\x9F" "erhalb");
        // This is never reached; guarded must stop the step at the throw and still return false.
        after = true;
    }));
    EXPECT_FALSE(after);
    EXPECT_EQ(services.messages,
              std::vector<std::string>{reported("Index 0 au\xC3\x9F" "erhalb")});
}

TEST(Guarded, EvenAFailureOfTheReportDoesNotEscape)
{
    testing::internal::CaptureStderr();
    // No services are installed, so the report goes to standard error, and a thrown int must
    // neither escape guarded nor keep it from returning false.
    EXPECT_FALSE(platform::guarded([] { throw 1; }));
    EXPECT_EQ(testing::internal::GetCapturedStderr(), reported("Unbekannter Fehler.") + "\n");
}

} // namespace
