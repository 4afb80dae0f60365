/*
 * Fills in the key roles and builds the mapping file's path from DataFolder() at each call,
 * without checking that the file exists.
 */
#include "app/window_keys.h"

#include "app/product.h"
#include "platform/key_codes.h"
#include "platform/user_folders.h"

KeyRoles GameKeyRoles()
{
    KeyRoles roles;
    roles.FullScreenWithAlt = KeyEnter;
    roles.Picture = KeyF12;
    roles.Typing = KeyBackspace;
    roles.TypedCharacter = BackspaceCharacter;
    return roles;
}

std::string PlayerPadMappingsFile()
{
    return DataFolder() + "/" + ProgramName + "/gamecontrollerdb.txt";
}
