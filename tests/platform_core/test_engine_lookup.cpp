// The engine libraries are found by their Windows names in the build tree's
// library folder, after $VELMORA_LIB_PATH and only where a test lets the
// lookup go.
#include "platform/dynlib/DynamicLibrary.h"
#include "tests/platform_core/ScratchFolder.h"

#include <gtest/gtest.h>

#include <filesystem>

using testing_core::ScopedEnv;
using testing_core::ScratchFolder;

TEST(EngineLookup, TheBuildFolderComesAfterTheLibraryPathAndCanBeLeftOut)
{
    const std::string built = plat::builtLibraryFolder();
    ASSERT_FALSE(built.empty());
    ScratchFolder scratch;
    std::filesystem::copy_file(built + "/libmx.so", scratch / "libeng.so");
    ScopedEnv unset("VELMORA_LIB_PATH", std::nullopt);

    // No setting: the build's own libraries.
    for (const char* name : {"libeng.dll", "libmx.dll"}) {
        plat::DynamicLibrary library(name);
        ASSERT_TRUE(library.loaded()) << name << ": " << library.error();
        EXPECT_EQ(std::filesystem::path(library.file()).parent_path(), std::filesystem::path(built)) << name;
    }
    {
        // The library path wins: there "libeng.so" is another library.
        ScopedEnv path("VELMORA_LIB_PATH", scratch.path().string());
        plat::DynamicLibrary library("libeng.dll");
        EXPECT_EQ(library.file(), (scratch / "libeng.so").string());
        EXPECT_NE(library.symbol("mxGetM"), nullptr);
        EXPECT_EQ(library.symbol("engOpen"), nullptr);
    }
    // Without the build folder the lookup sees only the test's choice.
    EXPECT_EQ(plat::setBuiltLibraryFolder(""), built);
    EXPECT_FALSE(plat::DynamicLibrary("libeng.dll").loaded());
    plat::setBuiltLibraryFolder(built);
}
