/*
 * Passes a notice to the installed presenter, or logs it when there is none.
 */
#include "engine/platform/MessageBox.h"

#include <mutex>

#include "engine/base/Log.h"

namespace engine {

namespace {
std::mutex g_mutex;
MessageBox::Presenter g_presenter;
} // namespace

void MessageBox::show(const std::string& text, const std::string& title)
{
    Presenter presenter;
    {
        std::lock_guard<std::mutex> lock(g_mutex);
        // The copy lets the presenter run without the lock, so a blocking box does not hold up
        // setPresenter() or another show().
        presenter = g_presenter;
    }
    if (presenter)
        presenter(text, title);
    else
        log::info("messagebox", "[%s] %s", title.c_str(), text.c_str());
}

void MessageBox::setPresenter(Presenter presenter)
{
    std::lock_guard<std::mutex> lock(g_mutex);
    g_presenter = std::move(presenter);
}

} // namespace engine
