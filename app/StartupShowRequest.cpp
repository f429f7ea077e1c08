/*
 * Answers Normal unconditionally, reading neither arguments nor environment.
 */
#include "app/StartupShowRequest.h"

ShowRequest StartupShowRequest()
{
    return ShowRequest::Normal;
}
