/*
 * Opens, writes and closes a text file through one owned C stream; Write reports nothing itself,
 * so a failure surfaces only when the caller ends with Close, while the destructor merely releases
 * the handle.
 */
#include "app/TextOutputFile.h"

#include "model/PageValidation.h"

std::optional<std::string> AskTextOutputName(plat::WindowHandle owner, const std::string& folder)
{
    plat::FileDialogRequest request;
    request.save = true;
    request.folder = folder;
    request.filter = "Text files (*.txt)|*.txt|";
    request.defaultExtension = "txt";
    return plat::fileDialog(owner, request);
}

std::unique_ptr<TextOutputFile> TextOutputFile::Create(const std::string& path, plat::WindowHandle owner,
                                                       const char* failure, unsigned style)
{
    std::FILE* file = std::fopen(path.c_str(), "w");
    if (!file) {
        plat::messageBox(owner, CFormat(failure, path.c_str()), kErrorCaption, style);
        return nullptr;
    }
    // The constructor is private, which std::make_unique could not call, hence the plain new.
    return std::unique_ptr<TextOutputFile>(new TextOutputFile(path, file));
}

TextOutputFile::~TextOutputFile()
{
    if (file_)
        std::fclose(file_);
}

void TextOutputFile::Write(const std::string& text)
{
    if (file_)
        std::fwrite(text.data(), 1, text.size(), file_);
}

bool TextOutputFile::Close(plat::WindowHandle owner)
{
    if (!file_)
        return false;
    // What the stream still holds is written by the flush; a full disk shows there or at the close.
    const bool written = std::fflush(file_) == 0 && !std::ferror(file_);
    // The stream is closed even after a failed flush, and the null pointer then keeps the
    // destructor from closing it twice; a second Close returns false without a box.
    const bool closed = std::fclose(file_) == 0;
    file_ = nullptr;
    if (written && closed)
        return true;
    plat::messageBox(owner, CFormat("Error writing file %s", path_.c_str()), kErrorCaption,
                     plat::MB_OK | plat::MB_ICONERROR);
    return false;
}
