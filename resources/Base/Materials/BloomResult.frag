#version 330

// The picture (unit 1) with its blurred bright parts (unit 0) added.
uniform sampler2D bloom;
uniform sampler2D picture;

in vec2 texCoord;

out vec4 fragColour;

void main()
{
    fragColour = vec4(texture(picture, texCoord).rgb + texture(bloom, texCoord).rgb, 1.0);
}
