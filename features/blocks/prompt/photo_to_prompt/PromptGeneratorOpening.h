#pragma once

namespace ornivel {

class GeneratePromptDelegate;
class ViewController;

// How the input screens ask for a prompt from a photo. Before the photo-upload terms were accepted
// the terms sheet is presented over the screen; it tells its presenter (a pgInfoDelegate) once
// accepted, and that answer pushes the generator. Afterwards the generator is pushed at once.
void openPromptGeneratorOrTerms(ViewController& host, GeneratePromptDelegate* delegate);

// The generator pushed onto host's navigation with delegate to take its prompt; nothing when host
// has no navigation or the storyboard cannot make the generator.
void pushPromptGenerator(ViewController& host, GeneratePromptDelegate* delegate);

} // namespace ornivel
