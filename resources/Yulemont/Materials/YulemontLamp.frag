#version 330

// A lamp, as bright as its colour says.
uniform sampler2D diffuseMap;
uniform vec4 color;

in vec2 texCoord;
in vec4 clipPosition;
in vec3 toEye;
in vec3 worldNormal;

out vec4 fragColour;

void main()
{
    fragColour = vec4(texture(diffuseMap, texCoord).rgb * color.rgb, 1.0);
}
