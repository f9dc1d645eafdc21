// A property sheet: a modal dialog with one tab per page, each page built
// from a dialog template with its controls addressed by id, and the buttons
// OK, Cancel, Apply and Help below the tabs (a sheet may leave Apply out).
//
// A page is set up when it is first shown. It is asked canLeave() before
// another tab is shown; while it says no the page stays. OK asks the current
// page canLeave() and then every page that was set up apply(), in page
// order; a refusal keeps the sheet open on the refusing page. Apply does the
// same but leaves the sheet open; it is enabled once a page calls
// setModified(). Cancel and Escape close without applying (the pages that
// were set up get cancelled()). Help calls help() of the current page.
//
// The sheet shows its pages but does not own them; sheet and pages may end
// in any order. A page that ends first leaves the sheet (its tab goes); a
// sheet that ends first hands every page its controls back, so the page can
// still be read and shown in another sheet.
//
// The sheet is as wide as its tab bar needs to show every tab's whole name.
//
// Threads: GUI thread only.
#pragma once
#include "platform/core/Message.h"
#include "platform/ui/DialogTemplate.h"
#include "platform/ui/TemplateControls.h"

#include <memory>
#include <string>
#include <vector>

namespace plat {

class PropertySheet;

class PropertyPage : public TemplateControls {
public:
    // The tab shows the title, else the template's caption.
    explicit PropertyPage(const DialogTemplate& dialogTemplate, const std::string& title = {});
    ~PropertyPage() override;

    const DialogTemplate& dialogTemplate() const { return template_; }
    const std::string& title() const { return title_; }
    PropertySheet* sheet() const { return sheet_; }
    bool isSetUp() const { return setUp_; }

    // Called once, when the page is first shown.
    virtual void setupWindow() {}
    // Called before the page is left and on OK/Apply; false keeps the page
    // (after telling the user why).
    virtual bool canLeave() { return true; }
    // Called on OK and Apply after every page agreed; false keeps the sheet open.
    virtual bool apply() { return true; }
    virtual void cancelled() {}
    virtual void help() {}
    // A button of the page was clicked.
    virtual void buttonClicked(int id) { (void)id; }

    // Tells the sheet that something changed: Apply becomes enabled.
    void setModified(bool modified = true);

    struct PageImpl;
    PageImpl& pageImpl() const { return *page_; }

private:
    friend class PropertySheet;
    const DialogTemplate& template_;
    std::string title_;
    PropertySheet* sheet_ = nullptr;
    bool setUp_ = false;
    std::unique_ptr<PageImpl> page_;
};

class PropertySheet {
public:
    enum class ApplyButton { Shown, LeftOut };
    explicit PropertySheet(const std::string& caption, WindowHandle parent = 0,
                           ApplyButton applyButton = ApplyButton::Shown);
    ~PropertySheet();
    PropertySheet(const PropertySheet&) = delete;
    PropertySheet& operator=(const PropertySheet&) = delete;

    // Add the pages before execute(); a page in another sheet leaves that one.
    void addPage(PropertyPage& page);
    int pageCount() const;

    // Runs modally; IDOK or IDCANCEL.
    int execute();
    // Shows it without waiting (tests drive it, then close it).
    void showModeless();
    bool isOpen() const;

    // Switches tabs as the user would; false when the current page refused.
    bool selectPage(int index);
    int currentPage() const;
    // Presses a button as the user would: IDOK, IDCANCEL, ApplyButtonId, HelpButtonId.
    void pressButton(int id);
    bool isApplyEnabled() const;
    int result() const;

    static constexpr int ApplyButtonId = 0x3021;
    static constexpr int HelpButtonId = 0x0009;

    struct Impl;

private:
    friend class PropertyPage;
    std::unique_ptr<Impl> impl_;
};

} // namespace plat
