#pragma once

// Registers the sound player factory with the component registry.
void RegisterSoundComponents();
