/*
 * Builds the boxes for failed writes and keeps a set of paths already told of, so that a settings
 * file that fails again and again gives one box. TellOnce enters a path, WrittenAgain removes it
 * together with its folder, and UnlessWritten chooses between them by the result of the write.
 */
#include "model/WriteFailure.h"

#include <cerrno>
#include <fcntl.h>
#include <set>
#include <unistd.h>
#include <system_error>

namespace {

constexpr const char* kCaption = "File Error";

// The settings files told of and not written since.
std::set<std::filesystem::path>& Told()
{
    static std::set<std::filesystem::path> told;
    return told;
}

// "Unable to write to <path>" and, on a line of its own, why.
std::string UnableToWriteBecause(const std::string& path, int error)
{
    return "Unable to write to " + path + "\n" + WriteErrorText(path, error);
}

} // namespace

plat::BoxMessage UnableToWrite(const std::filesystem::path& path, int error)
{
    return {error != 0 ? UnableToWriteBecause(path.string(), error) : "Unable to write to " + path.string(), kCaption};
}

plat::BoxMessages UnlessWritten(bool written, const std::filesystem::path& path, int error)
{
    if (written) {
        WrittenAgain(path);
        return {};
    }
    return TellOnce(path, UnableToWrite(path, error));
}

plat::BoxMessages TellOnce(const std::filesystem::path& path, plat::BoxMessage box)
{
    // The insert both tests and records. When the folder is already in the set the file itself is
    // not entered, so it can be named once the folder's entry is gone.
    if (Told().count(path.parent_path()) || !Told().insert(path).second)
        return {};
    return {std::move(box)};
}

void ToldUnwritable(const std::filesystem::path& path) { Told().insert(path); }

void WrittenAgain(const std::filesystem::path& path)
{
    Told().erase(path);
    // The folder takes files again.
    Told().erase(path.parent_path());
}

void NameUnwrittenSettingsFilesAgain() { Told().clear(); }

namespace {

// The errno that tells why the file at path could not be written (see
// WriteErrorText(path, error)).
int WhyNotWritten(const std::filesystem::path& path, int error)
{
    // Only ENOENT can hide another reason, a folder that could not be made; other errors speak for
    // themselves.
    if (error != ENOENT)
        return error;
    std::error_code checked;
    std::filesystem::path folder = path.parent_path();
    while (!folder.empty() && !std::filesystem::exists(folder, checked)) {
        // A root is its own parent, so without this test the climb would not end there.
        if (folder == folder.parent_path())
            return error;
        folder = folder.parent_path();
    }
    // The file's own folder exists, or the path names none, so ENOENT is the real reason.
    if (folder == path.parent_path() || folder.empty())
        return error;
    // For /a/b/c.ini with only /a present, /a is tested. Making an entry needs both write and
    // search permission, and AT_EACCESS checks the effective user, as the failed call did. If /a
    // can be written, the first error stands.
    return ::faccessat(AT_FDCWD, folder.c_str(), W_OK | X_OK, AT_EACCESS) != 0 ? errno : error;
}

} // namespace

std::string WriteErrorText(const std::filesystem::path& path, int error)
{
    return WriteErrorText(WhyNotWritten(path, error));
}

std::string WriteErrorText(int error)
{
    return error != 0 ? std::generic_category().message(error) : std::string("The write failed");
}

plat::BoxMessage ClicksWaitingForRoom(const std::string& path, int error, std::size_t waiting)
{
    std::string text = UnableToWriteBecause(path, error) + "\n";
    if (waiting == 0)
        text += "Detection has been stopped. The clicks the file could not take are kept in memory; "
                "File Save writes them once there is room.";
    else
        text += std::to_string(waiting) + (waiting == 1 ? " click is" : " clicks are") +
                " kept in memory, not yet in the file; File Save writes them once there is room.";
    return {text, kCaption};
}

plat::BoxMessage SectionStartWaitingForRoom(const std::string& path, int error)
{
    // An error of 0 still gets a reason line here, "The write failed", where UnableToWrite leaves
    // the reason out.
    return {UnableToWriteBecause(path, error) +
                "\nThe section's settings are kept in memory, not yet in the file; File Save writes them once "
                "there is room.",
            kCaption};
}
