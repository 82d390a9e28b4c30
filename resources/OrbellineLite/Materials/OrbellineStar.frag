#version 330

uniform sampler2D starTexture;

in vec2 cornerUV;
in vec4 starColour;

out vec4 fragColour;

void main()
{
    fragColour = texture(starTexture, cornerUV) * starColour;
}
