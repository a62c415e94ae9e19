/*
 * Looks up each numbered message's text in the catalogue and passes the number and text to
 * whichever message sink is current at the time of the call.
 */
#include "platform/hostui/HostMessages.h"

#include "platform/hostui/MessageSink.h"
#include "platform/hostui/TextCatalogue.h"

void fehlerBox(int number, int /*option*/) {
    femplt::CurrentMessageSink().ShowError(number, femplt::CatalogueMultiLineText(number));
}

int frageBox(int number, int /*option*/) {
    return femplt::CurrentMessageSink().AskQuestion(number, femplt::CatalogueMultiLineText(number));
}
