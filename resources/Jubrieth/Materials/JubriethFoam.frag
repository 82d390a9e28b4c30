#version 330

// Foam on the falling and the still water: the picture drifting slowly.
uniform sampler2D diffuseMap;
uniform float time;
uniform float foamAlpha;

in vec3 worldNormal;
in vec3 worldPosition;
in vec2 texCoord;

out vec4 fragColour;

void main()
{
    vec4 foam = texture(diffuseMap, texCoord + vec2(0.0, time * 0.05));
    float ripple = 0.6 + 0.4 * sin(worldPosition.x * 0.7 + time * 2.0) * cos(worldPosition.y * 0.5 - time);
    fragColour = vec4(foam.rgb, foamAlpha * ripple);
}
