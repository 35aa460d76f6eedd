#include "stations/ObjectGenerator.h"

// FIXME: the coffee shop's food places are not built yet.
void ObjectGenerator::IsPickUpStart(bool isVal) { (void)isVal; }
void ObjectGenerator::colorCHnage(bool isCOlor) { (void)isCOlor; }
void ObjectGenerator::RemoveItems(ws::GameObject* item) { (void)item; }
void ObjectGenerator::AddFood(ws::GameObject* item) { (void)item; }
bool ObjectGenerator::ChekForEmptySpace() const { return false; }
void ObjectGenerator::RemoveObejctStack() {}
void ObjectGenerator::GenerateObject() {}
void ObjectGenerator::Start() {}
void ObjectGenerator::OnUpdate() {}
void ObjectGenerator::FixedUpdate() {}
