/*
 * Copies the total bet into the ball at Start, so a later bet change leaves balls already in play
 * at their old stake, and destroys the ball when it meets a "Wall" trigger.
 */
#include "Assets/Scripts/Game/Cs_Ball.h"

#include "Assets/Scripts/Game/Quor_Data.h"
#include "platform/physics/Collider2D.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/Scene.h"

void Cs_Ball::Start() {
    bet = Quor_Data::TotalBet;
}

void Cs_Ball::OnTriggerEnter2D(Collider2D& other) {
    if (other.CompareTag("Wall")) GetScene().Destroy(GetGameObject());
}

void Cs_Ball::Register(ComponentRegistry& registry) {
    registry.Register<Cs_Ball>("Cs_Ball");
}
