/*
 * Both answers come from the application object's reason, empty meaning windows work.
 */
#include "host/user_present.h"

#include "platform/ui/application.h"

bool userCanAnswerWindows() {
    return whyNoWindows().empty();
}

std::string whyNoWindows() {
    return zulka::ui::Application::instance().whyNoWindows();
}
