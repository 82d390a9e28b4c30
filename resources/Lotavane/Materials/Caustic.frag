#version 330

uniform sampler2D brightMap;
uniform float mipmapBias;

in vec2 brightCoord;

out vec4 fragColour;

void main()
{
    fragColour = vec4(texture(brightMap, brightCoord, mipmapBias).rgb, 1.0);
}
