#version 330

uniform sampler2D diffuseMap;
uniform float alpha;

in vec2 texturePosition;

out vec4 fragColour;

void main()
{
    fragColour = vec4(texture(diffuseMap, texturePosition).rgb, alpha);
}
