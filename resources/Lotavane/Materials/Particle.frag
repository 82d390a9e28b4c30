#version 330

uniform sampler2D pictureMap;
uniform vec4 particleColour;

in vec2 texCoord;
in vec4 tint;

out vec4 fragColour;

void main()
{
    vec4 picture = texture(pictureMap, texCoord);
    fragColour = vec4(picture.rgb * particleColour.rgb * tint.rgb, picture.a * tint.a);
}
