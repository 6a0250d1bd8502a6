/*
 * Escapes Reference but passes EventURL as it stands, so that must already be a valid prefix.
 */
#include "ads/PhpEventHandler.h"

#include "platform/net/HttpClient.h"
#include "platform/services/Application.h"

namespace fr {

void PhpEventHandler::PassEvent(const std::string& Reference) {
  Application::OpenURL(EventURL + HttpClient::EscapeURL(Reference));
}

}  // namespace fr
