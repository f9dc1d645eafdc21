/*
 * Checks the mapping of Windows library names, library loading, program starting and command-line
 * splitting against the real system. Real files and programs are used: a copied system library in
 * a scratch folder, and a standard command.
 */
#include "platform/dynlib/DynamicLibrary.h"
#include "platform/system/CommandLine.h"
#include "platform/system/Programs.h"
#include "tests/platform_core/ScratchFolder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <dlfcn.h>

using namespace plat;
using testing_core::ScopedEnv;
using testing_core::ScratchFolder;

TEST(DynamicLibrary, WindowsNamesMapToLinuxNames)
{
    // The last part of the path is lower-cased, loses .dll and gains lib and .so where they are
    // missing. The folder stays as given, and a name that already has a .so version keeps it.
    const struct {
        const char* name;
        const char* expected;
    } cases[] = {
        {"cbw32.dll", "libcbw32.so"},
        {"CBW32.DLL", "libcbw32.so"},
        {"nicaiu", "libnicaiu.so"},
        {"libeng.so", "libeng.so"},
        {"libeng.dll", "libeng.so"},
        {"LibMX.DLL", "libmx.so"},
        {"libm.so.6", "libm.so.6"},
        {"/opt/boards/Cbw32.dll", "/opt/boards/libcbw32.so"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(linuxLibraryName(c.name), c.expected) << c.name;
}

TEST(DynamicLibrary, SearchesTheLibraryPathFirstAndFindsSymbols)
{
    // A copy of the maths library stands in for a board library.
    Dl_info info{};
    // The inner cast picks the double overload of cos, whose address then leads dladdr to the file
    // of the maths library.
    ASSERT_NE(::dladdr(reinterpret_cast<void*>(static_cast<double (*)(double)>(&::cos)), &info), 0);
    ScratchFolder scratch;
    std::filesystem::copy_file(info.dli_fname, scratch / "libvelmoratest.so");
    // The first entry does not exist, so the search has to go on to the second.
    ScopedEnv path("VELMORA_LIB_PATH", "/nonexistent:" + scratch.path().string());

    DynamicLibrary library("VelmoraTest.dll");
    ASSERT_TRUE(library.loaded()) << library.error();
    EXPECT_EQ(library.file(), (scratch / "libvelmoratest.so").string());
    auto cosine = library.function<double (*)(double)>("cos");
    ASSERT_NE(cosine, nullptr);
    EXPECT_DOUBLE_EQ(cosine(0.0), 1.0);
    EXPECT_EQ(library.symbol("noSuchFunction"), nullptr);

    DynamicLibrary missing;
    EXPECT_FALSE(missing.open("noSuchBoard.dll"));
    EXPECT_FALSE(missing.error().empty());
    EXPECT_EQ(missing.symbol("cos"), nullptr);
}

TEST(Programs, StartReportsWhetherTheProgramRan)
{
    EXPECT_TRUE(startProgram("true", {"ignored", "arguments"}));
    EXPECT_FALSE(startProgram("/nonexistent/program"));
}

TEST(Programs, CommandLinesSplitAtBlanksOutsideQuotes)
{
    // Quotes only group and are then dropped, even in the middle of a word: x"y z" becomes xy z.
    // Runs of blanks give no empty words.
    EXPECT_EQ(plat::splitCommandLine("  mixer  -a \"two words\" x\"y z\""),
              (std::vector<std::string>{"mixer", "-a", "two words", "xy z"}));
    EXPECT_TRUE(plat::splitCommandLine("   ").empty());
    // A line without words names no program, so starting it fails.
    EXPECT_FALSE(plat::startCommandLine("   "));
}
