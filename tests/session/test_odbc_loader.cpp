// The ODBC loader: missing libraries, a driver manager that lacks a
// function, and unixODBC itself.
#include "platform/core/Seams.h"
#include "session/OdbcLoader.h"
#include "tests/support/OdbcStub.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// Checks when the loader binds the ODBC functions, what it tells the user and what the shared
// table then holds. A test puts a loader in place, asks OdbcAvailable and looks at the table from
// Odbc(), while scripted answers stand in for the user interface and record its message boxes.
// Loader and answers are installed globally, so TearDown takes both out again.
class OdbcLoaderTest : public ::testing::Test {
protected:
    void SetUp() override { plat::installUiServices(answers_); }
    void TearDown() override
    {
        installOdbcLoader(nullptr);
        plat::installUiServices(nullptr);
    }
    std::vector<std::string> Shown() const
    {
        std::vector<std::string> shown;
        for (const auto& box : answers_->shown())
            shown.push_back(box.caption + "|" + box.text);
        return shown;
    }
    std::shared_ptr<plat::ScriptedAnswers> answers_ = std::make_shared<plat::ScriptedAnswers>();
};

TEST_F(OdbcLoaderTest, AMissingLibraryTurnsOdbcOffSilentlyAndIsLoadedOnce)
{
    const std::string missing = "libvelmora-absent-odbc.so.2";
    const struct {
        const char* name;
        OdbcLibraryNames names;
        bool driverManagerBound, installerBound;
    } cases[] = {
        {"driver manager", {missing, "libodbcinst.so.2"}, false, true},
        {"installer", {"libodbc.so.2", missing}, true, false},
        {"both", {missing, missing}, false, false},
    };
    for (const auto& c : cases) {
        // The cases share the recorded boxes; one from an earlier case would be counted against
        // this one.
        answers_->clear();
        auto loader = std::make_shared<OdbcLoader>(c.names);
        installOdbcLoader(loader);
        // A failed load is remembered: the later calls give the same answer and LoadCount stays at
        // 1.
        for (int call = 0; call < 3; ++call)
            EXPECT_FALSE(OdbcAvailable()) << c.name << " call " << call;
        EXPECT_EQ(loader->LoadCount(), 1) << c.name;
        EXPECT_TRUE(Shown().empty()) << c.name;
        // The library that did load has its functions; the other's stay null.
        EXPECT_EQ(Odbc().SQLAllocEnv != nullptr, c.driverManagerBound) << c.name;
        EXPECT_EQ(Odbc().SQLConfigDataSource != nullptr, c.installerBound) << c.name;
    }
}

TEST_F(OdbcLoaderTest, AMissingFunctionIsNamedOnceAndOdbcStaysAvailable)
{
    const ScopedOdbcStub stub;
    EXPECT_TRUE(OdbcAvailable());
    EXPECT_TRUE(OdbcAvailable());
    // The second call adds no box, so the list holds a single entry.
    EXPECT_EQ(Shown(), std::vector<std::string>{"No routine|ExtSQLDriverConnect"});
    EXPECT_EQ(Odbc().SQLDriverConnect, nullptr);
    // The rest come from the simulated library, found before the system's.
    EXPECT_NE(Odbc().SQLAllocEnv, nullptr);
    EXPECT_NE(Odbc().SQLGetTranslator, nullptr);
    EXPECT_EQ(odbcLoader()->LoadCount(), 1);
    // Binding only looks up addresses; it calls none of the functions.
    EXPECT_EQ(ScopedOdbcStub::Calls(), 0);
}

TEST_F(OdbcLoaderTest, UnixOdbcOffersEveryFunction)
{
    // With no loader installed, a default one for the system's libraries takes over.
    installOdbcLoader(nullptr);
    ASSERT_TRUE(OdbcAvailable());
    EXPECT_TRUE(Shown().empty());
    const OdbcFunctions& odbc = Odbc();
// Going through the list macro also covers a function added to the list later; the library and the
// shown name are ignored here.
#define VELMORA_EXPECT_BOUND(library, function, shown) EXPECT_NE(odbc.function, nullptr) << #function;
    VELMORA_ODBC_FUNCTIONS(VELMORA_EXPECT_BOUND)
#undef VELMORA_EXPECT_BOUND
    // The table reaches the real driver manager.
    SQLHENV environment = SQL_NULL_HENV;
    ASSERT_EQ(odbc.SQLAllocEnv(&environment), SQL_SUCCESS);
    EXPECT_EQ(odbc.SQLFreeEnv(environment), SQL_SUCCESS);
}

} // namespace
