/*
 * Asks the user's classifier function which click types it knows, rebuilds the type list in the
 * settings from the answers, and opens the function's file in an editor. ReadMatlabTypes loads the
 * function afresh, has three requests evaluated into Matlab variables, fetches these as cell
 * arrays and joins them by position. The names alone decide how long the list gets; symbols and
 * colours only add to its entries.
 */
#include "identification/MatlabTypes.h"

#include "display/PlotSymbols.h"
#include "session/ClickIdSettings.h"
#include "identification/MatlabArray.h"
#include "identification/MatlabClassifier.h"
#include "identification/MatlabCommands.h"
#include "identification/MatlabEngine.h"
#include "platform/core/Seams.h"
#include "platform/system/Programs.h"

#include <memory>

namespace {

// The answer named, when it is a cell array.
MatlabArray CellAnswer(Engine* engine, const char* name)
{
    const EngineFunctions& mx = Matlab();
    MatlabArray answer(mx.engGetVariable(engine, name));
    // A missing variable and one of another kind both become null, so the callers have one case to
    // test.
    return answer && mx.mxIsCell(answer.get()) ? std::move(answer) : nullptr;
}

std::string NoEditorText(const std::string& path)
{
    return "No editor could be started for\n" + path +
           "\n\nThe desktop names none for this file (xdg-open), and neither $VISUAL nor $EDITOR names one that "
           "a terminal (x-terminal-emulator) could start.";
}

std::size_t Count(const MatlabArray& cells)
{
    // A missing list counts as 0, so the index tests in ReadMatlabTypes pass over it without a
    // null check.
    return cells ? Matlab().mxGetNumberOfElements(cells.get()) : 0;
}

} // namespace

std::int32_t ReadMatlabTypes(plat::WindowHandle owner, const std::function<void()>& refillTypeList)
{
    if (!g_ClickIdSettings)
        return -1;
    Engine* engine = GetMatlabEngine(owner);
    if (!engine)
        return -1;
    TClickIdSettings& settings = *g_ClickIdSettings;
    const EngineFunctions& mx = Matlab();
    settings.matlabTypes.clear();

    MatlabArray names, symbols, colours;
    // When the file's name cannot be a function's, nothing is sent and names stays null, which
    // ends in the same box as a wrong answer.
    if (const auto function = LoadMatlabFunction(engine, settings.matlabFunctionPath)) {
        mx.engEvalString(engine, "clear Names Symbols Colours");
        for (const char* request : {"Names = %s('NAMES')", "Symbols = %s('SYMBOLS')", "Colours = %s('COLOURS')"}) {
            std::string command = request;
            // For my.m, "Names = %s('NAMES')" becomes "Names = my('NAMES')". The name goes in
            // unquoted, which is possible because LoadMatlabFunction returns only names that can
            // be called.
            command.replace(command.find("%s"), 2, function->name);
            mx.engEvalString(engine, command.c_str());
        }
        names = CellAnswer(engine, "Names");
        symbols = CellAnswer(engine, "Symbols");
        colours = CellAnswer(engine, "Colours");
    }
    if (!names) {
        plat::messageBox(owner, "Invalid Matlab Function", settings.matlabFunctionPath, plat::MB_OK);
        return -1;
    }

    for (std::size_t i = 0; i < Count(names); ++i) {
        // The cell still belongs to the names array, so it is read without being put into a
        // MatlabArray of its own.
        const auto name = MatlabText(mx.mxGetCell(names.get(), i));
        if (!name) {
            plat::messageBox(owner, "Invalid Matlab Name data", "Error", plat::MB_OK);
            // The types read so far are kept, the list is still refilled and the result is still
            // 0.
            break;
        }
        auto type = std::make_shared<TClickIdSet>();
        type->Type = *name;
        // Codes start at 1 because 0 is the code of a click without an answer: the third name, i =
        // 2, gets 3.
        type->Code = static_cast<std::uint8_t>(i + 1);
        // A list shorter than the names passes without a word. An entry that is not text costs a
        // box, but the type is still added, with the symbol it was constructed with; colours work
        // the same way.
        if (i < Count(symbols)) {
            if (const auto symbol = MatlabText(mx.mxGetCell(symbols.get(), i)))
                type->Symbol = SymbolFromName(*symbol);
            else
                plat::messageBox(owner, "Invalid Symbol data", "Error", plat::MB_OK);
        }
        if (i < Count(colours)) {
            if (const auto colour = MatlabText(mx.mxGetCell(colours.get(), i)))
                type->Colour = ColourFromMatlabCode(*colour);
            else
                plat::messageBox(owner, "Invalid Colour data - must be a single character Matlab code", "Error",
                                 plat::MB_OK);
        }
        settings.matlabTypes.push_back(std::move(type));
    }
    if (refillTypeList)
        refillTypeList();
    return 0;
}

void EditMatlabFunction(plat::WindowHandle owner)
{
    if (!g_ClickIdSettings || g_ClickIdSettings->matlabFunctionPath.empty())
        return;
    // The editor is started without Octave, which would only start it
    // through a shell of its own and never say whether that worked.
    const std::string path = g_ClickIdSettings->matlabFunctionPath;
    // Owner and path are captured by value because the callback may run after this function has
    // returned and the settings have changed.
    plat::editFile(path, [owner, path] {
        // From the helper thread: the box shows on the GUI thread, even
        // when the form has closed meanwhile.
        plat::messageBox(owner, NoEditorText(path), "Edit Matlab Function");
    });
}
