// The text files that the output commands write: the file-save dialog that
// names one, and the file itself, created empty, written line by line and
// closed with a check. A full disk or a failed write is reported as such
// ("Error writing file %s") rather than passing for a finished output.
//
// Threads: GUI thread only.
#pragma once
#include "platform/core/Message.h"
#include "platform/core/Seams.h"

#include <cstdio>
#include <memory>
#include <optional>
#include <string>

// The file-save dialog of the text outputs ("Text files (*.txt)|*.txt|",
// default extension "txt", asking before an existing file is replaced),
// opening in `folder` (none: the dialog's own choice); nothing when cancelled.
std::optional<std::string> AskTextOutputName(plat::WindowHandle owner, const std::string& folder = {});

class TextOutputFile {
public:
    // Creates the file for writing as text (an existing one is emptied).
    // When it cannot be made: the failure text, in which %s stands for the
    // path, under the caption "Error" in a box of the style given, and null.
    static std::unique_ptr<TextOutputFile> Create(const std::string& path, plat::WindowHandle owner,
                                                  const char* failure = "Cannot open output file %s",
                                                  unsigned style = plat::MB_OK | plat::MB_ICONERROR);
    ~TextOutputFile();
    TextOutputFile(const TextOutputFile&) = delete;
    TextOutputFile& operator=(const TextOutputFile&) = delete;

    const std::string& Path() const { return path_; }
    void Write(const std::string& text);
    // Closes the file; when any write or the close failed: "Error writing
    // file %s" / "Error" and false.
    bool Close(plat::WindowHandle owner);

private:
    TextOutputFile(std::string path, std::FILE* file) : path_(std::move(path)), file_(file) {}

    std::string path_;
    std::FILE* file_ = nullptr;
};
