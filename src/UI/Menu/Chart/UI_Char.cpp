#include "UI/Menu/Chart/UI_Char.h"

#include "Engine/Core/Schema.h"

void UI_Char::Describe(Schema<UI_Char>& schema) {
    schema.Include<UI_Module>();
}

void UI_Char::Init() {}
