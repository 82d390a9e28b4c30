#version 330

uniform sampler2D artwork;

in vec2 texturePosition;
in vec4 imageColour;

out vec4 fragColour;

void main()
{
    fragColour = texture(artwork, texturePosition) * imageColour;
}
